#pragma once
// A manager component placed in a scene by hand: its own creation hook stores it. A
// second one destroys itself (the component, not its object). The accessor only reads
// the stored handle and may return null.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

template <class T>
class SingletonMono : public eng::ComponentOf<T> {
public:
    static T* Instance() { return instance.Get(); }

    void Awake() override {
        T* stored = instance.Get();
        if (stored && stored != this && !stored->isDestroying()) {
            eng::Destroy(this);
            return;
        }
        instance = static_cast<T*>(this);
        this->gameObject()->SetPersistent(true);
    }

protected:
    static inline eng::Handle<T> instance;
};
