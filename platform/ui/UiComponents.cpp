/*
 * Hands the widget component types to ComponentRegistry, then calls on the pointer dispatcher. A
 * widget type added to platform/ui needs its own Register line here as well. The dispatcher's
 * returned instance is dropped, because the call is made only for its side effect.
 */
#include "platform/ui/UiComponents.h"

#include "platform/input/PointerDispatcher.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace eng {

void RegisterUiComponents() {
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<ToggleGroup>();
    ComponentRegistry::Register<Slider>();
    ComponentRegistry::Register<ScrollView>();
    ComponentRegistry::Register<ParticleEmitter>();
    ComponentRegistry::Register<Text>();
    // Widgets are useless without pointer events: make sure the dispatcher is in the loop.
    PointerDispatcher::Instance();
}

}  // namespace eng
