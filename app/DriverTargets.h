#pragma once
// Finds the object a driver command names (AUTOMATION.md, "Targets"): a board target
// through the registry's resolvers, or a name path whose first segment is searched
// among all active objects and each further segment among the active descendants (any
// depth) of the previous matches. A path must match exactly one object.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

namespace klondike {

struct TargetLookup {
    eng::GameObject* object = nullptr;  // valid until the next frame
    std::string error;                  // why there is no object
    std::vector<std::string> candidates;  // name paths, when several matched
};

TargetLookup ResolveTarget(std::string_view target);
// The centre of an object's on-screen rectangle (pixels, origin top-left).
eng::Vec2 ScreenCentreOf(const eng::GameObject& object);
// Every live object named `name`, active or not, as name paths.
std::vector<std::string> FindPaths(std::string_view name);

}  // namespace klondike
