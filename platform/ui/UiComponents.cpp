#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace eng {

void RegisterUiComponents() {}

}  // namespace eng
