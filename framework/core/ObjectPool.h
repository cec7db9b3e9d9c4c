#pragma once
// Recycles objects through four callbacks given at construction.
//
// `T` is the pooled item as callers hold it: a pointer, a handle or a small value. It must
// compare with `==` (a returned item is found in the handed-out list by equality) and be
// default-constructible (the empty item a failed `Get` returns). `arg` is passed through
// untouched to the callbacks.
//
// Ownership: the pool owns every object it made until `Clear(true)` hands them to the
// destroy callback; a caller that receives an item from `Get` borrows it until `Remove`.
// Main thread only. Callbacks may call back into the pool: the lists are never walked
// while a callback can change them.
#include <algorithm>
#include <any>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace Framework {

template <class T>
    requires std::equality_comparable<T> && std::default_initializable<T>
class ObjectPool {
public:
    using ConstructCallback = std::function<T(const std::any& arg)>;
    using ItemCallback = std::function<void(const T& item, const std::any& arg)>;

    ObjectPool(ConstructCallback onConstruct, ItemCallback onDestroy, ItemCallback onEnabled,
               ItemCallback onDisabled)
        : constructStep(1),
          m_OnConstruct(std::move(onConstruct)),
          m_OnDestroy(std::move(onDestroy)),
          m_OnEnabled(std::move(onEnabled)),
          m_OnDisabled(std::move(onDisabled)) {
        if (!m_OnConstruct) eng::Log::Error(LOG_CONSTRUCT_NULL);
    }

    // The oldest idle item, or a new one made with `arg`. Without a construct callback and
    // with nothing idle, logs the error and returns an empty item that is not handed out.
    T Get(const std::any& arg = {}) {
        T item{};
        if (!m_DisabledPool.empty()) {
            item = std::move(m_DisabledPool.front());
            m_DisabledPool.pop_front();
        } else if (m_OnConstruct) {
            item = Add(arg);
        } else {
            eng::Log::Error(LOG_CONSTRUCT_NULL);
            return T{};
        }
        m_EnabledList.push_back(item);
        if (m_OnEnabled) m_OnEnabled(item, arg);
        return item;
    }

    // Gives a handed-out item back. An item that is not handed out is ignored.
    void Remove(const T& item, const std::any& arg = {}) {
        auto found = std::find(m_EnabledList.begin(), m_EnabledList.end(), item);
        if (found == m_EnabledList.end()) return;
        T returned = std::move(*found);
        m_EnabledList.erase(found);
        m_DisabledPool.push_back(returned);
        if (m_OnDisabled) m_OnDisabled(returned, arg);
    }

    // A copy of the handed-out items, in hand-out order.
    std::vector<T> GetAll() const { return m_EnabledList; }

    // destroy true: every item, handed out (in hand-out order) then idle (oldest first),
    // goes to the destroy callback if there is one, and the pool ends empty.
    // destroy false: every handed-out item becomes idle, in hand-out order, and the
    // disabled callback runs for it; idle items stay idle.
    void Clear(bool destroy, const std::any& arg = {}) {
        std::vector<T> handedOut = std::exchange(m_EnabledList, {});
        if (destroy) {
            std::deque<T> idle = std::exchange(m_DisabledPool, {});
            if (!m_OnDestroy) return;
            for (const T& item : handedOut) m_OnDestroy(item, arg);
            for (const T& item : idle) m_OnDestroy(item, arg);
            return;
        }
        for (const T& item : handedOut) {
            m_DisabledPool.push_back(item);
            if (m_OnDisabled) m_OnDisabled(item, arg);
        }
    }

    static constexpr const char* LOG_CONSTRUCT_NULL = "Construct callback is null.";

private:
    // Makes `constructStep` items; all but the last wait in the idle queue.
    T Add(const std::any& arg) {
        for (std::uint16_t made = 1; made < constructStep; ++made) m_DisabledPool.push_back(m_OnConstruct(arg));
        return m_OnConstruct(arg);
    }

    std::uint16_t constructStep;
    ConstructCallback m_OnConstruct;
    ItemCallback m_OnDestroy;
    ItemCallback m_OnEnabled;
    ItemCallback m_OnDisabled;
    std::vector<T> m_EnabledList;
    std::deque<T> m_DisabledPool;
};

}  // namespace Framework
