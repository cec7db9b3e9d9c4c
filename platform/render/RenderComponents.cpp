#include "platform/render/RenderComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace eng {

void RegisterRenderComponents() { ComponentRegistry::Register<Text>(); }

}  // namespace eng
