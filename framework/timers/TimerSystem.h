#pragma once
// Delayed and repeating calls on the main thread, from a pool of TimerObjects that sit on
// this manager's own object (kept across scene changes).
//
//     TimerSystem::Start([](std::any) { ... }, false, 0.5f, 0, 0, {});   // once, 0.5 s from now
//
// Start hands out an idle timer (making one when none is idle) and starts it; a timer
// goes back to the pool when it stops. Destroying the manager stops every timer.
// Main thread only.
#include <any>
#include <cstdint>

#include "framework/core/MonoSingleton.h"
#include "framework/core/ObjectPool.h"
#include "framework/timers/TimerObject.h"
#include "platform/core/Handle.h"

namespace Framework {

class TimerSystem : public MonoSingleton<TimerSystem> {
public:
    static constexpr const char* kTypeName = "TimerSystem";
    static constexpr const char* LOG_CALLBACK_NULL = "Timer callback is null.";
    static constexpr const char* LOG_TIMER_NULL = "Timer object is null.";

    TimerSystem();
    TimerSystem(const TimerSystem&) = delete;  // one per process, never copied from a layout
    TimerSystem& operator=(const TimerSystem&) = delete;

    // Arguments in order: callback, start paused, delay before the first call (s), period
    // of the following calls (s, 0 or less: none), extra calls allowed, argument. Without
    // a callback logs LOG_CALLBACK_NULL and returns an empty handle.
    static eng::Handle<TimerObject> Start(TimerObject::Callback timerCallback, bool pause, float time,
                                          float interval, std::int32_t count, std::any arg);
    // Stops every timer of the pool for good (the manager's destruction does it).
    static void Clear();

    // Timers handed out now (tests and diagnostics).
    std::size_t HandedOutCount() const { return m_TimerPool.GetAll().size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    using Pool = ObjectPool<eng::Handle<TimerObject>>;
    void OnTimerStop(TimerObject& timer);
    eng::Handle<TimerObject> TakeTimer();

    Pool m_TimerPool;
};

}  // namespace Framework
