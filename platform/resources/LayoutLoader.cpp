/*
 * Turns a JSON layout into a detached tree of objects. Text is parsed, then a Builder walks the
 * nodes from the root down: each object starts empty or as a copy of a template, takes its own
 * transform keys and components, and then adopts its children. Problems are logged with the file
 * and the object's path, and mostly cost only the part concerned, so null comes back only when the
 * root itself cannot be built.
 */
#include "platform/resources/LayoutLoader.h"

#include "platform/resources/Resources.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

class Builder {
public:
    explicit Builder(const std::string& file) : file_(file) {}

    std::unique_ptr<GameObject> Build(const nlohmann::json& node, const std::string& parentPath, int depth = 0) {
        // The root is at depth 0, so depths 0 to 255 are built and a node at 256 is dropped. The
        // message appears once per Builder, with the path cut to 200 bytes, because a path this
        // deep can be very long.
        if (depth >= kMaxDepth) {
            if (!reportedTooDeep_) {
                Log::Error(file_ + ": objects under " + parentPath.substr(0, 200) + "... nest deeper than " +
                           std::to_string(kMaxDepth) + " levels; the deeper ones are left out");
            }
            reportedTooDeep_ = true;
            return nullptr;
        }
        if (!node.is_object()) {
            Log::Error(file_ + ": an object under " + (parentPath.empty() ? "the root" : parentPath) +
                       " is not a JSON object");
            return nullptr;
        }
        std::string name = "Object";
        if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
        // The path serves messages only: a child "Title" under "Menu/Panel" is reported as
        // "Menu/Panel/Title".
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        std::unique_ptr<GameObject> object = FromTemplate(node, path);
        if (!object) return nullptr;
        // Set on template copies too, so the node's name, or "Object" without one, replaces the
        // copy's.
        object->SetName(name);
        ReadTransform(node, *object, path);
        ReadComponents(node, *object, path);
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                Log::Error(file_ + ": object " + path + ", \"children\" is not a list");
            } else {
                for (const auto& childNode : *it) {
                    // A child that fails to build is skipped and its siblings still go in, in list
                    // order.
                    if (auto child = Build(childNode, path, depth + 1)) AdoptInto(*object, std::move(child));
                }
            }
        }
        return object;
    }

private:
    // An object may start as a copy of another layout ("template": "Prefabs/UI/X"); its
    // own keys then adjust the copy and its children are added after the template's.
    std::unique_ptr<GameObject> FromTemplate(const nlohmann::json& node, const std::string& path) {
        auto it = node.find("template");
        if (it == node.end()) return GameObject::CreateDetached("Object");
        if (!it->is_string()) {
            Log::Error(file_ + ": object " + path + ", \"template\" is not a string");
            return GameObject::CreateDetached("Object");
        }
        // Static, so the count is shared by all Builders and still grows when loading one template
        // leads to building another. It is raised only around the load, so templates used side by
        // side do not add up. Past the limit the object is dropped with its children, while a
        // template that fails to load leaves an empty object that the node's own keys still fill.
        static int depth = 0;
        if (depth >= kMaxTemplateDepth) {
            Log::Error(file_ + ": object " + path + ", templates nest too deeply (a cycle?)");
            return nullptr;
        }
        ++depth;
        const GameObject* source = Resources::LoadTemplate(it->get<std::string>());
        --depth;
        if (!source) return GameObject::CreateDetached("Object");
        return InstantiateDetached(*source);
    }
    static constexpr int kMaxTemplateDepth = 16;
    // Far deeper than any screen needs, and shallow enough that building, copying and
    // freeing the tree (all recursive) stay well inside the stack.
    static constexpr int kMaxDepth = 256;
    bool reportedTooDeep_ = false;

    void ReadTransform(const nlohmann::json& node, GameObject& object, const std::string& path) {
        // Each setter runs only when its key was read, so a key left out keeps the value the
        // template or the new object already has.
        FieldReader fields(node, file_, path);
        bool active = true;
        if (fields.Read("active", active)) object.SetActive(active);
        std::string tag;
        if (fields.Read("tag", tag)) object.SetTag(tag);
        Vec2 v;
        if (fields.Read("position", v)) object.SetLocalPosition(v);
        if (fields.Read("size", v)) object.SetSize(v);
        if (fields.Read("anchor", v)) object.SetAnchor(v);
        if (fields.Read("pivot", v)) object.SetPivot(v);
        // A single number scales both axes, so 2 becomes {2, 2}. It is tested before the key is
        // read as a pair.
        if (const nlohmann::json* scale = fields.Raw("scale"); scale && scale->is_number()) {
            const float s = scale->get<float>();
            object.SetLocalScale({s, s});
        } else if (fields.Read("scale", v)) {
            object.SetLocalScale(v);
        }
        float rotation = 0;
        if (fields.Read("rotation", rotation)) object.SetLocalRotation(rotation);
        bool stretch = false;
        if (fields.Read("stretch", stretch)) object.SetStretch(stretch);
    }

    void ReadComponents(const nlohmann::json& node, GameObject& object, const std::string& path) {
        auto it = node.find("components");
        if (it == node.end()) return;
        if (!it->is_array()) {
            Log::Error(file_ + ": object " + path + ", \"components\" is not a list");
            return;
        }
        for (const auto& entry : *it) {
            const auto type = entry.is_object() ? entry.find("type") : entry.end();
            // The object test comes first, so `type` is looked into only when the entry could be
            // searched and the key was found.
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                Log::Error(file_ + ": object " + path + ", a component has no \"type\"");
                continue;
            }
            const std::string typeName = type->get<std::string>();
            // Every entry makes a new component, added to those a template brought; it does not
            // adjust an existing one.
            std::unique_ptr<Component> component = ComponentRegistry::Make(typeName);
            if (!component) {
                Log::Error(file_ + ": object " + path + ", unknown component type \"" + typeName + "\"");
                continue;
            }
            FieldReader fields(entry, file_, path + " (" + typeName + ")");
            bool enabled = true;
            // The enabled state and the fields are set before the object receives the component.
            if (fields.Read("enabled", enabled)) component->SetEnabled(enabled);
            component->ReadFields(fields);
            object.AddComponent(std::move(component));
        }
    }

    static void AdoptInto(GameObject& parent, std::unique_ptr<GameObject> child) {
        parent.AdoptDetachedChild(std::move(child));
    }

    // A reference, so the string must outlive the Builder; FromJson uses its Builder up within one
    // call.
    const std::string& file_;
};

}  // namespace

std::unique_ptr<GameObject> LayoutLoader::FromJson(const nlohmann::json& root, const std::string& file) {
    return Builder(file).Build(root, "");
}

std::unique_ptr<GameObject> LayoutLoader::FromText(std::string_view text, const std::string& file) {
    // With exceptions turned off, bad text gives a discarded value instead of a throw. Valid JSON
    // that is not an object, such as a list, passes here and is refused by Build.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log::Error(file + ": not valid JSON");
        return nullptr;
    }
    return FromJson(root, file);
}

}  // namespace eng
