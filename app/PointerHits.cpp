/*
 * Asks the pointer dispatcher for its latest target of the given kind and returns that object's
 * path; a handle that no longer leads to an object gives nullopt.
 */
#include "app/PointerHits.h"

#include "platform/input/PointerDispatcher.h"
#include "platform/scene/GameObject.h"

namespace klondike {

std::optional<std::string> LastHit(HitKind kind) {
    const eng::PointerDispatcher& dispatcher = eng::PointerDispatcher::Instance();
    eng::Handle<eng::GameObject> target;
    switch (kind) {
        case HitKind::Down: target = dispatcher.LastDownTarget(); break;
        case HitKind::Click: target = dispatcher.LastClickTarget(); break;
        case HitKind::Drag: target = dispatcher.LastDragTarget(); break;
    }
    if (const eng::GameObject* object = target.Get()) return object->Path();
    return std::nullopt;
}

}  // namespace klondike
