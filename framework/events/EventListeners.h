#pragma once
// The bus handlers one object listens with, cancelled together. An object lists what it
// listens to once, where it sets itself up, and calls CancelAll where it is torn down:
//
//     m_Listeners.Listen(PQEventDefine::UpdateUserInfo, this, "UpdateUserInfo",
//                        [this](const std::any&) { RefreshCoins(); });
//     ...
//     void OnDestroy() override { m_Listeners.CancelAll(); }
//
// Listening again with the same identifier, owner and name changes nothing, so a set-up
// that runs twice registers once. A copy starts empty: a copied object has registered
// nothing yet (components are copied from their templates). Nothing is cancelled by the
// destructor, because the bus may already be gone when the object dies at shutdown.
// Main thread only.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/events/EventSystem.h"

namespace Framework {

class EventListeners {
public:
    EventListeners() = default;
    EventListeners(const EventListeners&) {}
    EventListeners& operator=(const EventListeners&) { return *this; }

    void Listen(int id, const void* owner, std::string name, std::function<void(const std::any&)> handler);
    void CancelAll();
    bool empty() const { return m_Entries.empty(); }

private:
    struct Entry {
        int id;
        EventHandler handler;
    };
    std::vector<Entry> m_Entries;
};

}  // namespace Framework
