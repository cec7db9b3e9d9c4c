#include "framework/timers/Timer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "framework/core/Core.h"
#include "platform/core/Guard.h"

namespace Framework {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Everything the background thread reads lives here, owned jointly by the Timer, the
// thread and every tick waiting in Core's queue, so none of them can outlive it.
struct Timer::Shared : std::enable_shared_from_this<Shared> {
    Callback callback;  // both fixed at construction
    std::any arg;
    std::atomic<std::int32_t> count{0};
    MulticastEvent<StopHandler> onStopEvent;

    mutable std::mutex mutex;  // guards everything below
    std::condition_variable wake;
    std::int32_t lastCount = 0;
    Milliseconds period{0};
    Clock::time_point due;
    bool enabled = false;
    bool quit = false;      // the Timer is gone
    bool busy = false;      // the thread is handing over a tick, without the lock
    bool running = false;   // the thread of generation `generation` is in its loop
    std::uint64_t change = 0;      // moves on whenever the schedule changes
    std::uint64_t generation = 0;  // the live thread's number; older threads leave
    std::thread thread;

    static Milliseconds PeriodFor(float seconds) {
        return Milliseconds(static_cast<double>(std::max(seconds, MIN_TIME)) * 1000.0);
    }

    bool Gone() const {
        std::lock_guard lock(mutex);
        return quit;
    }

    void CallNow() const {
        if (callback) callback(arg);
    }

    // Starts the period again from now, with a thread when none is in its loop.
    void Enable() {
        std::thread finished;
        {
            std::lock_guard lock(mutex);
            if (quit) return;
            enabled = true;
            ++change;
            due = Clock::now() + std::chrono::duration_cast<Clock::duration>(period);
            if (running) {
                wake.notify_all();
                return;
            }
            finished = std::move(thread);  // a thread that has left its loop, if any
            running = true;
            const std::uint64_t mine = ++generation;
            thread = std::thread([self = shared_from_this(), mine] { self->Run(mine); });
        }
        Release(std::move(finished), true);
    }

    // Joins a thread that has left, or will leave, its loop without waiting on anyone.
    static void Release(std::thread finished, bool safeToJoin) {
        if (!finished.joinable()) return;
        if (safeToJoin && finished.get_id() != std::this_thread::get_id()) {
            finished.join();
        } else {
            finished.detach();
        }
    }

    // Stops the ticking; forGood also marks the Timer gone.
    void Disable(bool forGood) {
        std::thread leaving;
        bool safeToJoin = false;
        {
            std::lock_guard lock(mutex);
            if (forGood) quit = true;
            enabled = false;
            ++change;
            wake.notify_all();
            // A busy thread may be blocked in Core::Invoke behind a drain that the caller
            // is running; it leaves by itself after its tick. Any other thread is waiting
            // on `wake` or has left its loop, so joining it cannot block.
            const bool onWorker = thread.get_id() == std::this_thread::get_id();
            if (!onWorker && !(running && busy)) {
                leaving = std::move(thread);
                if (running) ++generation;
                running = false;
                safeToJoin = true;
            } else if (forGood) {
                leaving = std::move(thread);
            }
        }
        Release(std::move(leaving), safeToJoin);
    }

    void Stop(bool invoke) {
        if (Gone()) return;
        // Disabled first, so that a handler that restarts the timer keeps it running.
        Disable(false);
        if (invoke) CallNow();
        onStopEvent.Invoke();
    }

    void Run(std::uint64_t mine) {
        std::unique_lock lock(mutex);
        while (!quit && enabled && generation == mine) {
            const std::uint64_t seen = change;
            const bool changed = wake.wait_until(lock, due, [&] { return quit || change != seen; });
            if (changed) continue;
            const Clock::time_point now = Clock::now();
            due += std::chrono::duration_cast<Clock::duration>(period);
            if (due <= now) due = now + std::chrono::duration_cast<Clock::duration>(period);  // no backlog
            busy = true;
            lock.unlock();
            eng::GuardedCall("A background timer tick", [this, seen] { Elapsed(seen); });
            lock.lock();
            busy = false;
        }
        if (generation == mine) running = false;
    }

    // One tick, handed over without the lock; `seen` is the schedule it was due under.
    void Elapsed(std::uint64_t seen) {
        std::shared_ptr<Shared> self = shared_from_this();
        // A tick still queued when its Timer is destroyed is dropped: its callback most
        // likely belongs to whoever owned the Timer.
        const bool posted = Core::Invoke([self](std::any) {
            if (!self->Gone()) self->CallNow();
        });
        if (!posted) {
            Stop(false);
            return;
        }
        {
            std::lock_guard lock(mutex);
            // Stopped or restarted while the tick was handed over: the count is not this
            // tick's any more.
            if (quit || change != seen) return;
            const std::int32_t left = count.load();
            if (left <= 0) return;  // unlimited
            count.store(left - 1);
            if (left > 1) return;
            enabled = false;  // ran out; the loop ends after this tick
            ++change;
        }
        onStopEvent.Invoke();
    }
};

Timer::Timer(Callback timerCallback, float interval, std::int32_t count, std::any arg, bool invoke)
    : m_Shared(std::make_shared<Shared>()), onStopEvent(m_Shared->onStopEvent) {
    m_Shared->callback = std::move(timerCallback);
    m_Shared->arg = std::move(arg);
    m_Shared->count = count;
    m_Shared->lastCount = count;
    m_Shared->period = Shared::PeriodFor(interval);
    if (invoke) m_Shared->CallNow();
    m_Shared->Enable();
}

Timer::~Timer() { m_Shared->Disable(true); }

void Timer::Restart(float interval, std::int32_t count, bool invoke) {
    {
        std::lock_guard lock(m_Shared->mutex);
        if (interval >= 0) m_Shared->period = Shared::PeriodFor(interval);
        if (count < 0) {
            m_Shared->count = m_Shared->lastCount;
        } else {
            m_Shared->lastCount = count;
            m_Shared->count = count;
        }
    }
    if (invoke) m_Shared->CallNow();
    m_Shared->Enable();
}

void Timer::Stop(bool invoke) { m_Shared->Stop(invoke); }

std::int32_t Timer::count() const { return m_Shared->count.load(); }

double Timer::IntervalMilliseconds() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->period.count();
}

bool Timer::IsRunning() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->enabled;
}

}  // namespace Framework
