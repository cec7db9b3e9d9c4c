#pragma once
// One pooled timer: a component on TimerSystem's object that calls `timerCallback(arg)`
// through the engine's delayed calls, on the main thread, driven by the frame clock.
//
// Calls: the first after `time` seconds, then every `interval` seconds when `interval`
// is above 0. After each call the count goes down by one; when it was 0 or less the
// timer stops and (through TimerSystem's stop handler) goes back to the pool. So a
// repeating timer calls back `count + 1` times; a one-shot timer calls back once and
// stays handed out, idle, when its count was above 0.
//
// A caller that keeps a timer returned by TimerSystem::Start must not use it after its
// last call: it goes back to the pool and may be handed to someone else. A callback may
// stop its own timer and start others; a timer stopped and handed out again during its
// own callback is left alone by the rest of that call.
// Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"

namespace Framework {

class TimerObject : public eng::ComponentOf<TimerObject> {
public:
    static constexpr const char* kTypeName = "TimerObject";
    // The method the delayed calls land in.
    static constexpr const char* FUNTION = "OnTimerCallback";

    using Callback = std::function<void(std::any)>;
    using StopHandler = std::function<void(TimerObject&)>;

    TimerObject() = default;
    TimerObject(const TimerObject&) = delete;  // a running timer is not a template
    TimerObject& operator=(const TimerObject&) = delete;

    // Told once when the timer stops without being destroyed; the list is emptied at
    // each stop, so a handler is attached afresh for every use of the timer.
    void AddStopHandler(StopHandler handler);
    bool HasStopHandlers() const { return !onStopEvent.empty(); }

    // Stores the values; with `pause` nothing is scheduled until Restart.
    void StartTimer(Callback timerCallback, bool pause, float time, float interval, std::int32_t count,
                    std::any arg);
    // A negative argument keeps the stored value. Schedules again from now.
    void Restart(float time = -1, float interval = -1, std::int32_t count = -1);
    // Cancels the pending calls; the stored values stay.
    void Pause();
    // Cancels the pending calls and calls back once, now. The timer stays handed out.
    void Complete();
    // Forgets the callback and cancels the pending calls. With `destroy` the component
    // is destroyed and the stop handlers are not told; else they are, once.
    void Stop(bool destroy);

    const Callback& timerCallback() const { return m_TimerCallback; }
    const std::any& arg() const { return m_Arg; }
    float time() const { return m_Time; }
    float interval() const { return m_Interval; }
    std::int32_t count() const { return m_Count; }

    // The delayed calls land here.
    void OnTimerCallback();

private:
    void Schedule();

    std::vector<StopHandler> onStopEvent;
    std::vector<StopHandler> m_SpareHandlers;  // an empty buffer kept for its capacity
    Callback m_TimerCallback;
    std::any m_Arg;
    float m_Time = 0;
    float m_Interval = 0;
    std::int32_t m_Count = 0;
    // Moves on at every start and stop, so a call that finds it changed after the
    // callback knows the timer was stopped or handed out again meanwhile.
    std::uint32_t m_Use = 0;
};

}  // namespace Framework
