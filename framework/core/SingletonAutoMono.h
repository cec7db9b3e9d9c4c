#pragma once
// A manager component that makes itself on first access: a new object named after the
// manager class, kept across scene changes. The accessor re-checks its stored handle.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

template <class T>
class SingletonAutoMono : public eng::ComponentOf<T> {
public:
    static T* Instance() {
        if (T* stored = instance.Get(); stored && !stored->isDestroying()) return stored;
        eng::GameObject* object = eng::GameObject::Create(T::kTypeName);
        object->SetPersistent(true);
        T* made = object->template AddComponent<T>();
        instance = made;
        return made;
    }

protected:
    static inline eng::Handle<T> instance;
};
