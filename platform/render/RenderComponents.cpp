#include "platform/render/RenderComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace eng {

void RegisterRenderComponents() {}

}  // namespace eng
