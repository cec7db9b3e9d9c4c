#pragma once
// Single-instance base whose accessor may be called from any thread.
//
//     class PQThing : public BaseManager<PQThing> {
//         friend class BaseManager<PQThing>;   // lets the base use a private constructor
//         PQThing() = default;
//     };
//     PQThing* thing = PQThing::Instance();
//
// The first access makes the instance under `lockObj`, with the usual second test after
// taking the lock; the stored pointer is atomic so a reader on another thread never sees
// a half-made instance. A manager class without a parameterless constructor the base can
// reach is not a compile error: `Instance` logs "没有得到对应的无参构造函数" and returns
// null, and tries again (and logs again) on the next call.
// The instance lives until the process ends.
#include <atomic>
#include <mutex>

#include "platform/core/Log.h"

template <class T>
class BaseManager {
public:
    static T* Instance() {
        T* current = instance.load(std::memory_order_acquire);
        if (current != nullptr) return current;
        std::lock_guard lock(lockObj);
        current = instance.load(std::memory_order_relaxed);
        if (current == nullptr) {
            current = Make();
            instance.store(current, std::memory_order_release);
        }
        return current;
    }

    bool InstanceisNull() const { return instance.load(std::memory_order_acquire) == nullptr; }

    BaseManager(const BaseManager&) = delete;
    BaseManager& operator=(const BaseManager&) = delete;

protected:
    BaseManager() = default;
    ~BaseManager() = default;

private:
    // Checked here, inside the base, so that a private constructor of a manager that
    // befriends the base counts as found.
    static T* Make() {
        if constexpr (requires { new T(); }) {
            return new T();
        } else {
            eng::Log::Error("没有得到对应的无参构造函数");
            return nullptr;
        }
    }

    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex lockObj;
};
