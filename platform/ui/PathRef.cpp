/*
 * Stores a reference to a scene object as a relative path where it can and as a handle where it
 * can't, never both at once. Resolve walks the path afresh on each call, so its result follows the
 * tree as it stands then.
 */
#include "platform/ui/PathRef.h"

#include <vector>

#include "platform/scene/GameObject.h"

namespace eng {

void PathRef::Set(const GameObject* owner, GameObject* target) {
    path_.clear();
    external_.Reset();
    if (!target) return;
    if (owner) path_ = RelativePath(owner, target);
    if (path_.empty()) external_ = Handle<GameObject>(target);
}

void PathRef::SetPath(std::string path) {
    path_ = std::move(path);
    external_.Reset();
}

GameObject* PathRef::Resolve(const GameObject* owner) const {
    // A stored path needs an owner to start from; the handle does not.
    if (!path_.empty()) return owner ? Follow(owner, path_) : nullptr;
    return external_.Get();
}

GameObject* PathRef::Follow(const GameObject* from, std::string_view path) {
    const GameObject* current = from;
    while (current) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment == "..") {
            current = current->parent();
        } else if (!segment.empty() && segment != ".") {
            // A missing child makes `current` null, which ends the loop and gives null.
            current = current->FindChild(segment);
        }
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    if (current && current->isDestroying()) return nullptr;
    return const_cast<GameObject*>(current);
}

std::string PathRef::RelativePath(const GameObject* from, const GameObject* to) {
    // Not empty, since an empty path means that none was found.
    if (from == to) return ".";
    std::vector<const GameObject*> down;  // from `to` up to, not including, the common ancestor
    for (const GameObject* o = to; o; o = o->parent()) {
        if (o == from || from->IsDescendantOf(o)) {
            // Climbs from `from` to the common ancestor, then goes down in reverse: from panel/a/b
            // to panel/c/d gives "../../c/d".
            std::string path;
            for (const GameObject* up = from; up != o; up = up->parent()) path += path.empty() ? ".." : "/..";
            for (auto it = down.rbegin(); it != down.rend(); ++it) {
                if (!path.empty()) path += '/';
                path += (*it)->name();
            }
            return path;
        }
        down.push_back(o);
    }
    return {};
}

}  // namespace eng
