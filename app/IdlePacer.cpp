#include "app/IdlePacer.h"

namespace klondike {

std::optional<double> IdlePacer::IdleWait(const FrameActivity& activity, double frameSeconds) {
    const bool busy = activity.input || activity.drew || activity.tweens > 0 || activity.routines > 0;
    if (busy) {
        quietFrames_ = 0;
        return std::nullopt;
    }
    // A loading step or a change drawn a frame late still gets its frames at full rate.
    if (quietFrames_ < kQuietFramesBeforeIdle) {
        ++quietFrames_;
        return std::nullopt;
    }
    if (activity.secondsToNextWake < 0) return kUntilInput;
    if (activity.secondsToNextWake <= frameSeconds) return std::nullopt;
    return activity.secondsToNextWake;
}

double IdlePacer::FrameDue(double start, double now, double frameSeconds) {
    double due = lastDue_ + frameSeconds;
    if (due + frameSeconds < now || due > start + frameSeconds) due = start + frameSeconds;
    lastDue_ = due;
    return due;
}

}  // namespace klondike
