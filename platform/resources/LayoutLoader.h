#pragma once
// Builds an object tree (a template, outside the scene) from a layout file:
//   { "name": "PQGamePanel", "active": true, "tag": "Untagged",
//     "position": [x, y], "size": [w, h], "anchor": [ax, ay], "pivot": [px, py],
//     "scale": [sx, sy] (or one number), "rotation": degrees, "stretch": false,
//     "components": [ { "type": "Image", "sprite": "Img/coin", ... }, ... ],
//     "children": [ ...objects of the same shape... ] }
// An object may also be "template": "Prefabs/UI/Other": it then starts as a copy of that
// layout, its own keys adjust the copy and its children come after the template's.
// Every key is optional but "name". Component fields are read by the component's own
// ReadFields. An unknown component type or a field of the wrong type logs one error
// naming the file and the object path; the object is built without that component or
// with that field's default. Bad JSON logs one error and yields null.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;

class LayoutLoader {
public:
    // `file` names the layout in error messages (its resource path).
    static std::unique_ptr<GameObject> FromText(std::string_view text, const std::string& file);
    static std::unique_ptr<GameObject> FromJson(const nlohmann::json& root, const std::string& file);
};

}  // namespace eng
