#include "app/IdlePacer.h"

#include <algorithm>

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
    double wait = kLongestIdle;
    if (activity.secondsToNextCall >= 0) wait = std::min(wait, activity.secondsToNextCall);
    if (wait <= frameSeconds) return std::nullopt;
    return wait;
}

}  // namespace klondike
