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

    // None: the next frame follows at the target rate (`frameSeconds` after this one
    // began). Else how many seconds the loop may wait for input before the next frame;
    // kUntilInput when nothing is due.
    std::optional<double> IdleWait(const FrameActivity& activity, double frameSeconds);

private:
    int quietFrames_ = 0;
};

}  // namespace klondike
