#pragma once
// A manager that is a scene component, reached through MonoSingleton<T>::instance().
// The accessor re-checks its stored handle each time: when the component is gone it
// looks for a live one among the loaded objects, and makes a new object with one when
// there is none. The creation hook names the object after the manager class.
//
// A manager class declares `static constexpr const char* kTypeName = "ClassName";`
// (C++ has no reflection; that name is its short type name).
#include <string>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Framework {

template <class T>
class MonoSingleton : public eng::ComponentOf<T> {
public:
    static T* instance() {
        if (T* stored = s_Instance.Get(); stored && !stored->isDestroying()) return stored;
        T* found = eng::Scene::Current().FindObjectOfType<T>();
        if (!found) {
            eng::GameObject* object = eng::GameObject::Create(T::kTypeName);
            found = object->template AddComponent<T>();
        }
        s_Instance = found;
        return found;
    }
    // Whether a live instance is stored, without making one.
    static bool exists() {
        T* stored = s_Instance.Get();
        return stored && !stored->isDestroying();
    }

    void Awake() override { this->gameObject()->SetName(T::kTypeName); }

protected:
    static inline eng::Handle<T> s_Instance;
};

}  // namespace Framework
