/*
 * Fills the component registry in one call: Canvas is registered directly, while the render, UI,
 * audio and localization components each go through their group's own registration function.
 */
#include "platform/setup/BuiltinComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/localization/LocalizedText.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"

namespace eng {

void RegisterBuiltinComponents() {
    ComponentRegistry::Register<Canvas>();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
    RegisterLocalizationComponents();
}

}  // namespace eng
