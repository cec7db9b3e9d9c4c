#pragma once
// The game's publish/subscribe bus: an event is an integer identifier plus at most one
// payload, carried in a `std::any` (empty when there is none).
//
//     EventSystem::Register(PQGameScore, EventHandler::Of(this, &PQGamePanel::OnScore));
//     EventSystem::Broadcast(PQGameScore, 120);
//     EventSystem::Cancel(PQGameScore, EventHandler::Of(this, &PQGamePanel::OnScore));
//
// Handlers are `EventHandler`s (see Delegate.h): a handler made afresh for the same
// method of the same object equals the registered one, so it cancels it. A handler is
// listed at most once per identifier; registering it again moves it to the end.
//
// Delivery is synchronous, inside `Broadcast`, over the handler list as it stood when the
// broadcast began: a handler that registers or cancels during a broadcast changes who is
// called from the next broadcast on. A handler may broadcast again (any identifier); that
// inner broadcast completes before the outer list goes on. An exception from a handler
// leaves `Broadcast` (or the release in `SetCache`) and skips the handlers after it; the
// bus stays consistent and, during a release, the payloads not yet delivered stay held.
//
// An identifier's entry, once made by `Register` or `SetCache`, is never removed.
// Main thread only, except `onBroadcastEvent.Add`/`Remove`, which any thread may call.
// Whoever registers a method of an object cancels it before the object dies.
#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/events/Delegate.h"
#include "framework/events/MulticastEvent.h"

namespace Framework {

using EventHandler = Delegate<void(const std::any& msg)>;
using BroadcastObserver = Delegate<void(int id, const std::any& msg)>;

class EventSystem : public Singleton<EventSystem> {
public:
    // A missing handler logs LOG_CALLBACK_NULL and changes nothing.
    static void Register(int id, const EventHandler& handler);
    static void Cancel(int id, const EventHandler& handler);

    // An identifier without an entry logs LOG_GET; a held identifier queues `msg`.
    static void Broadcast(int id, std::any msg = {});

    // True once an entry exists, with or without handlers.
    static bool HasEvent(int id);

    // Drops every handler of `id`; holding and held payloads stay as they are.
    static void Clear(int id);

    // true: hold broadcasts of `id` from now on. false: stop holding and deliver the held
    // payloads oldest first to the handlers listed at each payload; with no handler at
    // that moment the held payloads are dropped. Makes the entry if there is none.
    static void SetCache(int id, bool isCache);

    // Told of every broadcast, before delivery and before any hold.
    static inline MulticastEvent<BroadcastObserver> onBroadcastEvent;

    static constexpr const char* LOG_CALLBACK_NULL = "Event callback {0} is null.";
    static constexpr const char* LOG_GET = "Can't find out event callback:{0}.";

private:
    friend class Singleton<EventSystem>;
    EventSystem() = default;

    using HandlerList = std::vector<EventHandler>;

    struct EventObject {
        std::shared_ptr<const HandlerList> callback;  // never changed in place
        bool isCache = false;
        std::deque<std::any> cacheQueue;
    };

    static void Deliver(std::shared_ptr<const HandlerList> handlers, const std::any& msg);
    static void ReleaseHeld(EventObject& entry);
    static EventObject* Find(int id);

    std::unordered_map<std::int32_t, EventObject> m_CallbackMap;
};

}  // namespace Framework
