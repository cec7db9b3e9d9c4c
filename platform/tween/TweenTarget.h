#pragma once
// What a tween acts on, held weakly. A tween on a transform (move, scale, rotate, shake,
// path) targets the scene object; a tween on a graphic or canvas group targets that
// component. The target counts as gone as soon as it, or any object above it, is being
// destroyed, so a tween never touches an object in its last frame.
#include <cstddef>
#include <type_traits>

#include "platform/core/Handle.h"

namespace eng {

class Component;
class GameObject;

class TweenTarget {
public:
    TweenTarget() = default;
    // Works out whether `target` is a scene object or a component; null gives no target.
    static TweenTarget Of(const Object* target);
    // A null object or component here gives a target that is already gone.
    static TweenTarget OfObject(GameObject* object);
    static TweenTarget OfComponent(Component* component);

    bool IsSet() const { return missing_ || !object_.IsNull() || !component_.IsNull(); }
    // True for no target at all (a tween over plain values or a delayed call).
    bool IsAlive() const;
    bool Is(const Object* target) const;

    GameObject* object() const;  // the object, or the component's object
    Component* component() const;

private:
    Handle<GameObject> object_;
    Handle<Component> component_;
    bool missing_ = false;
};

// The object a transform tween moves: taken from an object, a component (its object) or
// a handle to either. A destroyed handle gives a tween that ends at its first step.
class ObjectRef {
public:
    ObjectRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    ObjectRef(GameObject* object) : object_(object) {}  // NOLINT(google-explicit-constructor)
    ObjectRef(Component* component);  // NOLINT(google-explicit-constructor)
    template <class T>
    ObjectRef(const Handle<T>& handle) : ObjectRef(handle.Get()) {}  // NOLINT(google-explicit-constructor)

    GameObject* Get() const { return object_; }

private:
    GameObject* object_ = nullptr;
};

// A component of kind T (or derived from it) for a tween: a pointer or a handle.
template <class T>
class ComponentRef {
public:
    ComponentRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class U>
        requires std::is_convertible_v<U*, T*>
    ComponentRef(U* component) : component_(component) {}  // NOLINT(google-explicit-constructor)
    template <class U>
        requires std::is_convertible_v<U*, T*>
    ComponentRef(const Handle<U>& handle) : component_(handle.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const { return component_; }

private:
    T* component_ = nullptr;
};

}  // namespace eng
