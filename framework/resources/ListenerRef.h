#pragma once
// A callback interface as a pending request keeps it. When the object behind the
// interface is also an engine object (a component, or anything derived from eng::Object)
// the reference reads empty once that object has died, so a listener that goes away
// before its answer arrives is simply not told. Plain listeners are kept as given: they
// must outlive the request or never be handed over.
#include "platform/core/Handle.h"

namespace Framework {

template <class I>
class ListenerRef {
public:
    ListenerRef() = default;
    explicit ListenerRef(I* listener) : m_Listener(listener) {
        if (auto* object = dynamic_cast<eng::Object*>(listener)) {
            m_Life = object;
            m_Tracked = true;
        }
    }

    // The listener, or null once its object has died.
    I* Get() const {
        if (m_Tracked && !m_Life.Get()) return nullptr;
        return m_Listener;
    }
    // A dead reference names nobody, even a newcomer at the same address.
    bool Is(const I* listener) const { return listener && Get() == listener; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    I* m_Listener = nullptr;
    eng::Handle<eng::Object> m_Life;
    bool m_Tracked = false;
};

}  // namespace Framework
