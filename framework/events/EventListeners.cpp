/*
 * Keeps a local record of each registration it makes on the bus, so that one call can cancel them
 * together.
 */
#include "framework/events/EventListeners.h"

#include <algorithm>
#include <utility>

namespace Framework {

void EventListeners::Listen(int id, const void* owner, std::string name, std::function<void(const std::any&)> handler) {
    EventHandler bound = EventHandler::Bind(owner, std::move(name), std::move(handler));
    // The same owner and name under another id counts as a separate registration. Without this
    // check, registering again would move the handler to the end of the bus's list.
    const bool listening = std::any_of(m_Entries.begin(), m_Entries.end(),
                                       [&](const Entry& entry) { return entry.id == id && entry.handler == bound; });
    if (listening) return;
    EventSystem::Register(id, bound);
    m_Entries.push_back({id, std::move(bound)});
}

void EventListeners::CancelAll() {
    // Taken out first: a cancelled handler's object may listen again while it goes.
    std::vector<Entry> entries = std::move(m_Entries);
    m_Entries.clear();
    for (const Entry& entry : entries) EventSystem::Cancel(entry.id, entry.handler);
}

}  // namespace Framework
