/*
 * Decides when a waiting coroutine may go on: each await_suspend stores its condition in the
 * promise, and Ready tests it against the clocks.
 */
#include "platform/scene/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown exception");
    }
}

bool Routine::promise_type::Ready() const {
    // Frame 10 stores 10, so the routine stays suspended during frame 10 and is ready from frame
    // 11.
    if (resumeAfterFrame >= 0 && Time::frameCount() <= resumeAfterFrame) return false;
    // The small tolerance absorbs rounding in the added times.
    if (resumeAtScaled >= 0 && Time::time() + 1e-9 < resumeAtScaled) return false;
    if (resumeAtUnscaled >= 0 && Time::unscaledTime() + 1e-9 < resumeAtUnscaled) return false;
    if (until && !until()) return false;
    return true;
}

void NextFrame::await_suspend(Routine::HandleType h) const { h.promise().resumeAfterFrame = Time::frameCount(); }

void WaitSeconds::await_suspend(Routine::HandleType h) const {
    h.promise().resumeAtScaled = Time::time() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::HandleType h) const {
    h.promise().resumeAtUnscaled = Time::unscaledTime() + seconds;
}

}  // namespace eng
