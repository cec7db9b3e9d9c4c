#pragma once
// A widget's reference to another object of its panel (a slider's fill, a toggle's
// checkmark or group). It is kept as a path relative to the widget's own object, so a
// copied panel's widget finds the copy's object, not the original's. Path segments are
// child names; ".." goes up to the parent; "." (or an empty segment) stays put.
// An object in another tree (no common ancestor) is held by handle instead.
#include <string>
#include <string_view>

#include "platform/core/Handle.h"

namespace eng {

class GameObject;

class PathRef {
public:
    PathRef() = default;
    explicit PathRef(std::string path) : path_(std::move(path)) {}

    // Refers to `target` as seen from `owner`; null clears the reference.
    void Set(const GameObject* owner, GameObject* target);
    void SetPath(std::string path);
    // The object referred to, or null when it is missing or destroyed.
    GameObject* Resolve(const GameObject* owner) const;

    bool empty() const { return path_.empty() && external_.IsNull(); }
    const std::string& path() const { return path_; }

    // Follows a relative path from `from`; null when a segment is missing.
    static GameObject* Follow(const GameObject* from, std::string_view path);
    // The path from `from` to `to`, or empty when they share no ancestor.
    static std::string RelativePath(const GameObject* from, const GameObject* to);

private:
    std::string path_;
    Handle<GameObject> external_;
};

}  // namespace eng
