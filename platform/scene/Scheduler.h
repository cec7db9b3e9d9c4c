#pragma once
// Delayed calls and routines of components, driven by the frame clock. Every entry
// names its component through a handle, so an entry whose component has died is
// dropped without running.
#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Routine.h"

namespace eng {

class Component;

class Scheduler {
public:
    ~Scheduler();

    int AddCall(Component* owner, std::function<void()> call, float delay, float repeat, bool repeating);
    void CancelCall(const Component* owner, int id);
    void CancelCalls(const Component* owner);
    bool HasCalls(const Component* owner) const;

    int StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const Component* owner, int id);
    void StopRoutines(const Component* owner);
    std::size_t RoutineCount() const;
    // Game seconds until the earliest waiting call is due (0 when one is due now), or
    // negative when no call waits: the window's loop sleeps until then when idle.
    double SecondsToNextCall() const;

    // Asks for a frame within `seconds` of real (unscaled) time: a component whose
    // Update counts time (a clock that turns on the second) asks again each frame it
    // needs one. The requests hold until the next frame begins.
    void WakeWithin(double seconds);
    // Real seconds until a frame is due: the earliest waiting call (at the time scale)
    // or the earliest wake asked for in the last frame; negative when nothing is due,
    // so the window's loop may sleep until the next input.
    double SecondsToNextWake() const;
    // A frame begins: the last frame's requests are spent.
    void ForgetWakes() { wakeAt_ = -1.0; }

    // Runs the calls that are due, then resumes the routines that are ready.
    void RunDueCalls();
    void RunRoutines();
    void Clear();

private:
    struct Call {
        int id;
        Handle<Component> owner;
        std::function<void()> call;
        double due;
        float repeat;
        bool repeating;
        bool cancelled;
    };
    struct Running {
        int id;
        Handle<Component> owner;
        Routine::HandleType frame;
        bool stopped;
        bool resuming;
    };
    void Resume(std::size_t index);
    void SweepRoutines();

    std::vector<Call> calls_;
    std::vector<Running> routines_;
    int nextId_ = 1;
    double wakeAt_ = -1.0;  // unscaled time of the earliest wake asked for; negative: none
};

}  // namespace eng
