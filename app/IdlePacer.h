#pragma once
// How long the window's loop may sleep after a frame.
//
// While anything moves (input, a drawn change, a running tween or routine) frames follow
// at the target rate. Once a few frames in a row were quiet, the loop instead waits for
// the next input, but no longer than until the next frame is due: a delayed call (the
// timers), or a component whose Update counts time asking for its next frame (the game
// clock turns on the second). With nothing due it waits for input alone; work handed
// over from another thread wakes it too (eng::Application::WakeLoop). Main thread only.
#include <cstddef>
#include <limits>
#include <optional>

namespace klondike {

struct FrameActivity {
    bool input = false;             // events arrived before the frame
    bool drew = false;              // the frame changed what the window shows
    std::size_t tweens = 0;         // running tweens
    std::size_t routines = 0;       // running routines
    double secondsToNextWake = -1;  // until a frame is due; negative: nothing is due
};

class IdlePacer {
public:
    static constexpr int kQuietFramesBeforeIdle = 3;
    static constexpr double kUntilInput = std::numeric_limits<double>::infinity();

    // None: the next frame follows at the target rate (at FrameDue). Else how many seconds the loop may wait for input before the next frame;
    // kUntilInput when nothing is due.
    std::optional<double> IdleWait(const FrameActivity& activity, double frameSeconds);

    // When a running frame that began at `start` is to end, in seconds of the loop's
    // steady clock (`now` the time it asks). Running frames keep a cadence: each is due
    // one period after the last was due, not one period after it began, so a wake that
    // comes late (a busy machine wakes a sleeper a millisecond or more after its time) is
    // made up by a shorter sleep next frame instead of slowing every frame by it. A frame
    // more than a period behind (after a stall or an idle wait) starts the cadence afresh
    // from its own start: frames lost are not raced to catch up.
    double FrameDue(double start, double now, double frameSeconds);

private:
    int quietFrames_ = 0;
    double lastDue_ = -std::numeric_limits<double>::infinity();
};

}  // namespace klondike
