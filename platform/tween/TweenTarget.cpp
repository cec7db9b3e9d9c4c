/*
 * Tells whether the thing a tween acts on can still be used. The factories fill either an object
 * handle or a component handle, or raise a flag when they were given null. The queries look at the
 * component first and fall back to the object, and the liveness test checks the flag before both.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

// Destroying an object marks only that object until the end of the frame; its
// children count as going with it.
bool InDestroyedBranch(const GameObject* object) {
    // The walk starts at the object itself, and a null object gives false.
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o->isDestroying()) return true;
    }
    return false;
}

}  // namespace

TweenTarget TweenTarget::Of(const Object* target) {
    Object* mutableTarget = const_cast<Object*>(target);
    if (auto* object = dynamic_cast<GameObject*>(mutableTarget)) return OfObject(object);
    if (auto* component = dynamic_cast<Component*>(mutableTarget)) return OfComponent(component);
    return {};
}

TweenTarget TweenTarget::OfObject(GameObject* object) {
    TweenTarget target;
    target.object_ = object;
    // Without this flag a null object would look like no target at all, which counts as alive.
    target.missing_ = object == nullptr;
    return target;
}

TweenTarget TweenTarget::OfComponent(Component* component) {
    TweenTarget target;
    target.component_ = component;
    target.missing_ = component == nullptr;
    return target;
}

bool TweenTarget::IsAlive() const {
    if (missing_) return false;
    if (!component_.IsNull()) {
        // A handle that was set can still give null here, which means gone, not untargeted.
        const Component* c = component_.Get();
        return c && !c->isDestroying() && !InDestroyedBranch(c->gameObject());
    }
    if (!object_.IsNull()) {
        const GameObject* o = object_.Get();
        return o && !InDestroyedBranch(o);
    }
    return true;
}

bool TweenTarget::Is(const Object* target) const {
    if (!target) return false;
    // A component target matches only that component, not the object it sits on.
    if (!component_.IsNull()) return static_cast<const Object*>(component_.Get()) == target;
    return !object_.IsNull() && static_cast<const Object*>(object_.Get()) == target;
}

GameObject* TweenTarget::object() const {
    if (!component_.IsNull()) {
        const Component* c = component_.Get();
        return c ? c->gameObject() : nullptr;
    }
    return object_.Get();
}

Component* TweenTarget::component() const { return component_.Get(); }

ObjectRef::ObjectRef(Component* component) : object_(component ? component->gameObject() : nullptr) {}

}  // namespace eng
