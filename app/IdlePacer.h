#pragma once
// How long the window's loop may sleep after a frame.
//
// While anything moves (input, a drawn change, a running tween or routine) frames follow
// at the target rate. Once a few frames in a row were quiet, the loop instead waits for
// the next input, but no longer than until the next delayed call is due and never more
// than kLongestIdle: components that count time in their Update still see every second
// pass (their frames are fewer, not their time), and the clock's read-out still turns
// on the second. Work handed to the main thread from another thread (Core::Invoke, as
// the live solver's verdicts are) ends the wait early too: the window's loop has Core
// post an event to its event queue for each (Application). Main thread only.
#include <cstddef>
#include <optional>

namespace klondike {

struct FrameActivity {
    bool input = false;           // events arrived before the frame
    bool drew = false;            // the frame changed what the window shows
    std::size_t tweens = 0;       // running tweens
    std::size_t routines = 0;     // running routines
    double secondsToNextCall = -1;  // negative: no delayed call waits
};

class IdlePacer {
public:
    static constexpr double kLongestIdle = 0.1;  // the longest frame the loop counts in full
    static constexpr int kQuietFramesBeforeIdle = 3;

    // None: the next frame follows at the target rate (`frameSeconds` after this one
    // began). Else how many seconds the loop may wait for input before the next frame.
    std::optional<double> IdleWait(const FrameActivity& activity, double frameSeconds);

private:
    int quietFrames_ = 0;
};

}  // namespace klondike
