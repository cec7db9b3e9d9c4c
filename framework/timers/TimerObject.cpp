#include "framework/timers/TimerObject.h"

#include <limits>
#include <utility>

#include "platform/scene/GameObject.h"

namespace Framework {

void TimerObject::AddStopHandler(StopHandler handler) {
    if (handler) onStopEvent.push_back(std::move(handler));
}

void TimerObject::StartTimer(Callback timerCallback, bool pause, float time, float interval, std::int32_t count,
                             std::any arg) {
    m_TimerCallback = std::move(timerCallback);
    m_Arg = std::move(arg);
    m_Time = time;
    m_Interval = interval;
    m_Count = count;
    ++m_Use;
    CancelInvoke();  // a timer started twice runs once
    if (!pause) Schedule();
}

void TimerObject::Restart(float time, float interval, std::int32_t count) {
    if (time >= 0) m_Time = time;
    if (interval >= 0) m_Interval = interval;
    if (count >= 0) m_Count = count;
    CancelInvoke();
    Schedule();
}

void TimerObject::Pause() { CancelInvoke(); }

void TimerObject::Complete() {
    CancelInvoke();
    if (!m_TimerCallback) return;
    const Callback call = m_TimerCallback;  // the callback may stop this timer
    call(m_Arg);
}

void TimerObject::Stop(bool destroy) {
    m_TimerCallback = nullptr;
    m_Arg.reset();
    ++m_Use;
    CancelInvoke();
    if (destroy) {
        eng::Destroy(this);
        return;
    }
    if (onStopEvent.empty()) return;
    // The list is emptied before the handlers run: a handler that hands this timer out
    // again attaches a fresh stop handler, which must survive. The spare buffer keeps
    // stopping free of allocations once warm.
    std::vector<StopHandler> telling;
    telling.swap(onStopEvent);
    onStopEvent.swap(m_SpareHandlers);
    for (StopHandler& handler : telling) handler(*this);
    telling.clear();
    if (m_SpareHandlers.capacity() < telling.capacity()) m_SpareHandlers.swap(telling);
}

void TimerObject::OnTimerCallback() {
    const std::uint32_t use = m_Use;
    if (m_TimerCallback) {
        const Callback call = m_TimerCallback;  // the callback may stop this timer
        call(m_Arg);
    }
    if (use != m_Use) return;  // stopped, or handed out again, by its own callback
    const std::int32_t left = m_Count;
    if (left > std::numeric_limits<std::int32_t>::min()) m_Count = left - 1;
    if (left <= 0) Stop(false);
}

void TimerObject::Schedule() {
    if (m_Interval > 0) {
        InvokeRepeating([this] { OnTimerCallback(); }, m_Time, m_Interval);
    } else {
        Invoke([this] { OnTimerCallback(); }, m_Time);
    }
}

}  // namespace Framework
