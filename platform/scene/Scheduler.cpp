/*
 * Runs a component's delayed calls and its coroutines from two lists that share one id counter.
 * Cancelling or stopping only marks an entry; the entry leaves its list in a later sweep, so code
 * running inside a call or routine can cancel others, or itself, without disturbing the loop
 * around it. RunDueCalls and RunRoutines advance the two lists, while SecondsToNextWake combines
 * waiting calls and wake requests into one real-time delay.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"

namespace eng {

Scheduler::~Scheduler() { Clear(); }

int Scheduler::AddCall(Component* owner, std::function<void()> call, float delay, float repeat, bool repeating) {
    const int id = nextId_++;
    calls_.push_back({id, Handle<Component>(owner), std::move(call), Time::time() + std::max(0.0f, delay), repeat,
                      repeating, false});
    return id;
}

void Scheduler::CancelCall(const Component* owner, int id) {
    for (Call& c : calls_) {
        if (c.id == id && c.owner == owner) c.cancelled = true;
    }
}

void Scheduler::CancelCalls(const Component* owner) {
    for (Call& c : calls_) {
        if (c.owner.Get() == owner || c.owner.IsNull()) c.cancelled = true;
    }
}

// A one-shot call is marked cancelled before it runs, so it no longer counts here while its own
// body executes.
bool Scheduler::HasCalls(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [owner](const Call& c) { return !c.cancelled && c.owner.Get() == owner; });
}

void Scheduler::RunDueCalls() {
    // Snapshot the ids that are due now, earliest first; calls added while running wait
    // for the next frame.
    const double now = Time::time() + 1e-9;
    std::vector<std::pair<double, int>> due;
    for (const Call& c : calls_) {
        if (!c.cancelled && c.due <= now) due.emplace_back(c.due, c.id);
    }
    std::stable_sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const auto id = entry.second;
        // Looked up again by id, because an earlier call in this pass may have grown the list or
        // cancelled this entry.
        auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
        if (it == calls_.end() || it->cancelled) continue;
        if (!it->owner.Get()) {
            it->cancelled = true;
            continue;
        }
        std::function<void()> call = it->call;  // the entry may move while the call runs
        if (it->repeating) {
            // Counted from the old due time, not from now, so a late call catches up by one run
            // per frame: due at 1.0 with repeat 0.5, it runs once at 2.2 and is then due at 1.5.
            it->due += it->repeat > 0 ? it->repeat : Time::deltaTime();
        } else {
            it->cancelled = true;
        }
        GuardedCall("A delayed call", call);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const Call& c) { return c.cancelled || !c.owner.Get(); }),
                 calls_.end());
}

// Takes over the coroutine frame and runs it at once up to its first wait. The id is returned even
// if the routine has already finished.
int Scheduler::StartRoutine(Component* owner, Routine routine) {
    const int id = nextId_++;
    routines_.push_back({id, Handle<Component>(owner), routine.Release(), false, false});
    Resume(routines_.size() - 1);
    SweepRoutines();
    return id;
}

void Scheduler::StopRoutine(const Component* owner, int id) {
    for (Running& r : routines_) {
        if (r.id == id && r.owner == owner) r.stopped = true;
    }
}

void Scheduler::StopRoutines(const Component* owner) {
    for (Running& r : routines_) {
        if (r.owner.Get() == owner) r.stopped = true;
    }
}

double Scheduler::SecondsToNextCall() const {
    double earliest = -1.0;
    for (const Call& c : calls_) {
        if (c.cancelled || !c.owner) continue;
        const double in = std::max(0.0, c.due - Time::time());
        if (earliest < 0 || in < earliest) earliest = in;
    }
    return earliest;
}

void Scheduler::WakeWithin(double seconds) {
    const double at = Time::unscaledTime() + std::max(0.0, seconds);
    if (wakeAt_ < 0 || at < wakeAt_) wakeAt_ = at;
}

double Scheduler::SecondsToNextWake() const {
    double call = SecondsToNextCall();
    const double scale = Time::timeScale();
    // Converts game seconds to real ones: 3 seconds at scale 2 are 1.5.
    if (call > 0) call = scale > 0 ? call / scale : -1.0;  // a stopped clock brings no call due
    if (wakeAt_ < 0) return call;
    const double wake = std::max(0.0, wakeAt_ - Time::unscaledTime());
    return call < 0 ? wake : std::min(call, wake);
}

std::size_t Scheduler::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.stopped; }));
}

void Scheduler::Resume(std::size_t index) {
    // The handle is copied out, since the entry itself may move during the resume.
    Routine::HandleType frame = routines_[index].frame;
    routines_[index].resuming = true;
    frame.promise().ClearWait();
    frame.resume();  // may start or stop routines: routines_ can grow, so re-index after
    Running& r = routines_[index];
    r.resuming = false;
    if (frame.done()) r.stopped = true;
}

void Scheduler::RunRoutines() {
    // Routines started during this pass have already had their first run, so the count is fixed
    // beforehand.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = routines_[i];
        if (r.stopped || r.resuming) continue;
        Component* owner = r.owner.Get();
        // An inactive or disabled owner ends its routines for good; they do not continue when it
        // comes back.
        if (!owner || !owner->isActiveAndEnabled()) {
            r.stopped = true;
            continue;
        }
        if (r.frame.promise().Ready()) Resume(i);
    }
    SweepRoutines();
}

void Scheduler::SweepRoutines() {
    // Frames of a routine that is still inside its own resume are freed later.
    for (Running& r : routines_) {
        if (r.stopped && !r.resuming && r.frame) {
            r.frame.destroy();
            r.frame = nullptr;
        }
    }
    // Erasing would shift the indices that Resume and RunRoutines still hold, so the list keeps
    // its size while a routine is running.
    if (std::any_of(routines_.begin(), routines_.end(), [](const Running& r) { return r.resuming; })) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.frame; }),
                    routines_.end());
}

void Scheduler::Clear() {
    calls_.clear();
    for (Running& r : routines_) {
        if (r.frame && !r.resuming) r.frame.destroy();
        r.frame = nullptr;
    }
    routines_.clear();
    ForgetWakes();
}

}  // namespace eng
