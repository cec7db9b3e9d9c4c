#pragma once
// Routines: C++20 coroutines that wait across frames. A routine is a function returning
// eng::Routine that co_awaits NextFrame{}, WaitSeconds{s}, WaitRealSeconds{s} or
// WaitUntil{condition}. Start it with Component::StartRoutine: it runs at once up to its
// first wait, then the engine resumes it after the frame's Update hooks once its wait is
// over. It ends when its body returns, when StopRoutine is called, or when its owner is
// disabled or destroyed (its frame is then freed without running further).
//
// GCC 12 mishandles a temporary awaiter with a non-trivial destructor inside co_await:
// write `WaitUntil ready{condition}; co_await ready;` rather than
// `co_await WaitUntil{condition};`.
#include <coroutine>
#include <functional>

namespace eng {

class Routine {
public:
    struct promise_type {
        double resumeAtScaled = -1;       // Time::time() to resume at, or < 0
        double resumeAtUnscaled = -1;     // Time::unscaledTime() to resume at, or < 0
        long long resumeAfterFrame = -1;  // resume in a later frame than this one
        std::function<bool()> until;      // resume once this answers true

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        void ClearWait() {
            resumeAtScaled = resumeAtUnscaled = -1;
            resumeAfterFrame = -1;
            until = nullptr;
        }
        bool Ready() const;
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine frame to the scheduler.
    HandleType Release() {
        HandleType h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(HandleType handle) : handle_(handle) {}
    HandleType handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

// Waits on the unscaled clock (runs while the game's time scale is zero).
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::HandleType h) const { h.promise().until = condition; }
    void await_resume() const noexcept {}
};

}  // namespace eng
