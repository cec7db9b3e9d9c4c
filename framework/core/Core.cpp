/*
 * Passes callbacks from the calling thread to the frame update through a shared queue. Awake
 * creates the queue, Invoke appends to it, Update empties it and OnDestroy drops it, along with
 * records still waiting.
 */
#include "framework/core/Core.h"

#include "platform/device/Application.h"

namespace Framework {

std::mutex& Core::QueuePointerLock() {
    static std::mutex lock;
    return lock;
}

bool Core::Invoke(std::function<void(std::any)> callback, std::any arg) {
    std::shared_ptr<InvokeQueue> queue;
    {
        std::lock_guard guard(QueuePointerLock());
        queue = m_InvokeQueue;
    }
    if (!queue) return false;
    {
        std::lock_guard guard(queue->lock);
        queue->records.push_back({std::move(callback), std::move(arg)});
    }
    // The window's loop may be asleep with nothing else due: the record wakes it.
    eng::Application::WakeLoop();
    return true;
}

void Core::Awake() {
    MonoSingleton<Core>::Awake();
    gameObject()->SetPersistent(true);
    std::lock_guard guard(QueuePointerLock());
    m_InvokeQueue = std::make_shared<InvokeQueue>();
}

void Core::Update() {
    // This copy keeps the queue alive if a callback destroys Core. The pointer lock is not
    // recursive, so it must be released before callbacks run, as they may call Invoke.
    std::shared_ptr<InvokeQueue> queue;
    {
        std::lock_guard guard(QueuePointerLock());
        queue = m_InvokeQueue;
    }
    if (!queue) return;
    std::lock_guard guard(queue->lock);
    while (!queue->records.empty()) {
        // Taken off the queue before the call, so a callback that throws is not run again next
        // frame.
        InvokeObject record = std::move(queue->records.front());
        queue->records.pop_front();
        if (record.callback) record.callback(record.arg);
    }
}

void Core::OnDestroy() {
    std::lock_guard guard(QueuePointerLock());
    m_InvokeQueue.reset();
}

}  // namespace Framework
