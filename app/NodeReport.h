#pragma once
// The `node` answer of the driver: one object's properties (AUTOMATION.md, "node
// schema"). Fields that do not apply to the object are left out.
#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
}

namespace klondike {

// Adds the object's fields to `answer`.
void ReportNode(const eng::GameObject& object, nlohmann::ordered_json& answer);

}  // namespace klondike
