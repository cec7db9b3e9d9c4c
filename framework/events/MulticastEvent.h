#pragma once
// A list of delegates that can be subscribed to and unsubscribed from on any thread.
//
// The list is immutable: `Add` and `Remove` build a new list and swap it in, and `Invoke`
// calls the list as it stood when the call began, without holding any lock while the
// subscribers run. A subscriber added or removed during an `Invoke` takes effect from the
// next one. Adding a delegate twice lists it twice; `Remove` drops its last occurrence.
//
// The swap is guarded by a short lock rather than a compare-and-swap on an atomic shared
// pointer: the standard library's lock-based atomic shared pointer on this toolchain
// releases its internal lock without release ordering, which is a data race.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Framework {

template <class D>
class MulticastEvent {
public:
    void Add(const D& subscriber) {
        if (!subscriber) return;
        std::lock_guard lock(m_mutex);
        List next = m_list ? *m_list : List{};
        next.push_back(subscriber);
        Publish(std::move(next));
    }

    void Remove(const D& subscriber) {
        if (!subscriber) return;
        std::lock_guard lock(m_mutex);
        if (!m_list) return;
        auto last = std::find(m_list->rbegin(), m_list->rend(), subscriber);
        if (last == m_list->rend()) return;
        List next = *m_list;
        next.erase(next.begin() + (std::distance(last, m_list->rend()) - 1));
        Publish(std::move(next));
    }

    // Lock-free, so a caller on a hot path can skip `Invoke` when nobody listens.
    bool HasSubscribers() const { return m_count.load(std::memory_order_acquire) > 0; }

    template <class... A>
    void Invoke(A&&... args) const {
        std::shared_ptr<const List> list;
        {
            std::lock_guard lock(m_mutex);
            list = m_list;
        }
        if (!list) return;
        for (const D& subscriber : *list) subscriber(args...);
    }

private:
    using List = std::vector<D>;

    // Caller holds m_mutex.
    void Publish(List next) {
        m_count.store(next.size(), std::memory_order_release);
        m_list = std::make_shared<const List>(std::move(next));
    }

    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_list;
    std::atomic<std::size_t> m_count = 0;
};

}  // namespace Framework
