/*
 * Keeps, for each identifier, an immutable handler list, a hold flag and a queue of held payloads.
 * Register and Cancel swap in a rebuilt list, so a delivery already running keeps walking the old
 * one. Broadcast either queues the payload or passes it to Deliver, and SetCache with false drains
 * the queue through the same Deliver.
 */
#include "framework/events/EventSystem.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/core/Log.h"

namespace Framework {
namespace {

bool HasHandlers(const std::shared_ptr<const std::vector<EventHandler>>& list) {
    return list != nullptr && !list->empty();
}

// The list without the last occurrence of `handler` (unchanged when it is absent).
std::vector<EventHandler> WithoutLast(const std::shared_ptr<const std::vector<EventHandler>>& list,
                                      const EventHandler& handler) {
    std::vector<EventHandler> result = list ? *list : std::vector<EventHandler>{};
    auto last = std::find(result.rbegin(), result.rend(), handler);
    // The base() of a reverse iterator points one past its element, so the iterator is advanced
    // first. In [A, B, C] a match on B has its base() at C, while std::next(last).base() is B
    // itself.
    if (last != result.rend()) result.erase(std::next(last).base());
    return result;
}

}  // namespace

EventSystem::EventObject* EventSystem::Find(int id) {
    auto& map = instance().m_CallbackMap;
    auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

void EventSystem::Register(int id, const EventHandler& handler) {
    if (!handler) {
        eng::Log::Error(fmt::format(fmt::runtime(LOG_CALLBACK_NULL), id));
        return;
    }
    EventObject& entry = instance().m_CallbackMap[id];
    // Taking the handler out before appending it keeps it listed once: registering A again on [A,
    // B] gives [B, A].
    HandlerList list = WithoutLast(entry.callback, handler);
    list.push_back(handler);
    entry.callback = std::make_shared<const HandlerList>(std::move(list));
}

void EventSystem::Cancel(int id, const EventHandler& handler) {
    if (!handler) {
        eng::Log::Error(fmt::format(fmt::runtime(LOG_CALLBACK_NULL), id));
        return;
    }
    EventObject* entry = Find(id);
    // Cancelling for an unknown id makes no entry, so HasEvent stays false for it.
    if (entry == nullptr) return;
    entry->callback = std::make_shared<const HandlerList>(WithoutLast(entry->callback, handler));
}

void EventSystem::Broadcast(int id, std::any msg) {
    // Observers run before the lookup, so a handler that one of them registers for this id already
    // receives this payload.
    if (onBroadcastEvent.HasSubscribers()) onBroadcastEvent.Invoke(id, msg);
    EventObject* entry = Find(id);
    if (entry == nullptr) {
        eng::Log::Info(fmt::format(fmt::runtime(LOG_GET), id));
        return;
    }
    if (entry->isCache) {
        entry->cacheQueue.push_back(std::move(msg));
        return;
    }
    Deliver(entry->callback, msg);
}

bool EventSystem::HasEvent(int id) { return Find(id) != nullptr; }

void EventSystem::Clear(int id) {
    EventObject* entry = Find(id);
    if (entry != nullptr) entry->callback = nullptr;
}

void EventSystem::SetCache(int id, bool isCache) {
    EventObject& entry = instance().m_CallbackMap[id];
    entry.isCache = isCache;
    if (!isCache) ReleaseHeld(entry);
}

// `entry` stays valid while handlers run: map entries are never erased and an unordered
// map keeps its elements in place when it grows.
void EventSystem::ReleaseHeld(EventObject& entry) {
    if (!HasHandlers(entry.callback)) {
        entry.cacheQueue.clear();
        return;
    }
    while (!entry.cacheQueue.empty()) {
        // The payload leaves the queue before its handlers run, so a handler that throws loses
        // only this one, and a release nested in a handler goes on with the next payload instead
        // of repeating this one.
        std::any msg = std::move(entry.cacheQueue.front());
        entry.cacheQueue.pop_front();
        Deliver(entry.callback, msg);
    }
}

// Takes the list by value: the snapshot outlives any change a handler makes to the entry.
void EventSystem::Deliver(std::shared_ptr<const HandlerList> handlers, const std::any& msg) {
    if (!handlers) return;
    for (const EventHandler& handler : *handlers) handler(msg);
}

}  // namespace Framework
