#pragma once
// Runs work handed over from other threads on the main thread, once per frame.
// Invoke may be called from any thread; it returns false (and drops the work) when no
// Core exists. The drain holds the queue's lock while callbacks run, so a callback that
// invokes more work on the main thread has it run in the same drain, after what was
// queued before it. A callback that throws ends the drain; the rest waits for the next
// frame.
#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "framework/core/MonoSingleton.h"

namespace Framework {

class Core : public MonoSingleton<Core> {
public:
    static constexpr const char* kTypeName = "Core";

    struct InvokeObject {
        std::function<void(std::any)> callback;
        std::any arg;
    };

    static bool Invoke(std::function<void(std::any)> callback, std::any arg = {});
    // Queued work wakes the window's loop from its idle wait (eng::Application::WakeLoop).

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct InvokeQueue {
        std::recursive_mutex lock;
        std::deque<InvokeObject> records;
    };
    // Guards the queue pointer itself against a Core being made or destroyed while
    // another thread invokes.
    static std::mutex& QueuePointerLock();
    static inline std::shared_ptr<InvokeQueue> m_InvokeQueue;
};

}  // namespace Framework
