/*
 * Enters the CanvasGroup, Mask and SnapshotLayer types in the component registry through one call,
 * without creating any instance here.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/CanvasGroup.h"
#include "platform/render/Mask.h"
#include "platform/render/SnapshotLayer.h"
#include "platform/scene/ComponentRegistry.h"

namespace eng {

void RegisterRenderComponents() {
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<Mask>();
    ComponentRegistry::Register<SnapshotLayer>();
}

}  // namespace eng
