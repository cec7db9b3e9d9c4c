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
};

}  // namespace eng
