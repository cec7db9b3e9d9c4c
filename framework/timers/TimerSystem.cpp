/*
 * Hands out pooled timers and takes them back. Start takes a timer through TakeTimer, and the
 * pool's hooks attach a stop handler to it. When the timer stops, that handler leads through
 * OnTimerStop to the pool's Remove, so callers return nothing themselves.
 */
#include "framework/timers/TimerSystem.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Framework {

TimerSystem::TimerSystem()
    : m_TimerPool(
          [this](const std::any&) { return eng::Handle<TimerObject>(gameObject()->AddComponent<TimerObject>()); },
          [](const eng::Handle<TimerObject>& timer, const std::any&) {
              // Stop(false) keeps the component and tells its handlers, so this can reach
              // OnTimerStop. TimerObject empties its list first, so a nested Stop tells nobody
              // again.
              if (TimerObject* t = timer.Get()) t->Stop(false);
          },
          [this](const eng::Handle<TimerObject>& timer, const std::any&) {
              TimerObject* t = timer.Get();
              if (!t) return;
              // Needed for every use, because each stop empties the timer's handler list.
              t->AddStopHandler([this](TimerObject& stopped) { OnTimerStop(stopped); });
              t->SetEnabled(true);
          },
          [](const eng::Handle<TimerObject>& timer, const std::any&) {
              if (TimerObject* t = timer.Get()) t->SetEnabled(false);
          }) {}

eng::Handle<TimerObject> TimerSystem::Start(TimerObject::Callback timerCallback, bool pause, float time,
                                            float interval, std::int32_t count, std::any arg) {
    if (!timerCallback) {
        eng::Log::Error(LOG_CALLBACK_NULL);
        return {};
    }
    eng::Handle<TimerObject> timer = instance()->TakeTimer();
    // With time 0.5, interval 1 and count 2 the calls come at 0.5, 1.5 and 2.5 s; the third finds
    // the count at 0 and stops the timer.
    timer->StartTimer(std::move(timerCallback), pause, time, interval, count, std::move(arg));
    return timer;
}

eng::Handle<TimerObject> TimerSystem::TakeTimer() {
    // An idle timer whose component was destroyed from outside stays handed out for good
    // and the next one is taken; when none is idle the pool makes a live one.
    eng::Handle<TimerObject> timer = m_TimerPool.Get();
    while (!timer) timer = m_TimerPool.Get();
    return timer;
}

void TimerSystem::Clear() {
    if (exists()) instance()->m_TimerPool.Clear(true);
}

void TimerSystem::OnTimerStop(TimerObject& timer) { m_TimerPool.Remove(eng::Handle<TimerObject>(&timer)); }

void TimerSystem::Awake() {
    MonoSingleton<TimerSystem>::Awake();
    gameObject()->SetPersistent(true);
}

void TimerSystem::OnDestroy() { m_TimerPool.Clear(true); }

}  // namespace Framework
