#pragma once
// A timer on a background thread of its own that hands each tick to the main thread
// through Core::Invoke, so `timerCallback(arg)` always runs there, during Core's drain.
//
// With a count above 0 the timer delivers exactly `count` ticks and stops; with 0 or less
// it ticks until Stop. A tick that finds no Core stops the timer. The period is at least
// MIN_TIME (0.0001 s). With `invoke` the constructor, Restart and Stop also call the
// callback at once, on the calling thread.
//
// Threads: every member may be called from any thread. The stop handlers run on the
// thread that stops the timer: the caller of Stop, or the background thread when the
// count runs out or Core is gone. Stop ends the background thread; it joins it unless the
// thread is busy handing over a tick (it may be waiting for a Core drain that the caller
// is running), in which case the thread ends by itself right after that tick. Ticks
// already handed over still run after a Stop. Destroying a Timer stops it without telling
// the stop handlers and drops its ticks still waiting in Core's queue; the background
// thread never touches a destroyed Timer. A Timer whose callback reaches other objects
// is best destroyed on the main thread, so that none of its ticks is running meanwhile.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/events/Delegate.h"
#include "framework/events/MulticastEvent.h"

namespace Framework {

class Timer {
    struct Shared;
    std::shared_ptr<Shared> m_Shared;  // what the background thread may still touch

public:
    using Callback = std::function<void(std::any)>;
    using StopHandler = Delegate<void()>;
    static constexpr float MIN_TIME = 0.0001f;

    Timer(Callback timerCallback, float interval, std::int32_t count, std::any arg, bool invoke);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // interval < 0 keeps the period; count < 0 takes the count given last. The period
    // starts again from now.
    void Restart(float interval, std::int32_t count, bool invoke);
    void Stop(bool invoke);

    // Ticks still to come (0 or less: unlimited).
    std::int32_t count() const;
    // The period in milliseconds.
    double IntervalMilliseconds() const;
    bool IsRunning() const;

    // Told at every Stop (the list is kept); any thread may add and remove handlers.
    MulticastEvent<StopHandler>& onStopEvent;
};

}  // namespace Framework
