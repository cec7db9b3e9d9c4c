#pragma once
// Engine-internal: the state and clock of one tween. Game code uses Tween, Sequence and
// TweenManager; this is what they share.
//
// The clock is a position in seconds from the beginning of the delay to the end of the
// last loop. Goto moves it (forward as time passes, anywhere when a sequence drives a
// nested tween) and shows the driver at the matching progress, firing the callbacks
// whose moment it passes going forward. After every callback the record checks whether
// it ended meanwhile and, if so, stops at once. Records are freed only by the manager,
// outside any walk, so a record stays valid through every callback that runs inside it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenTarget.h"

namespace eng {

class SequenceDriver;

class TweenRecord {
public:
    TweenRecord(std::unique_ptr<TweenDriver> driver, double duration, TweenTarget target);

    // --- settings ---
    Ease ease = Ease::OutQuad;
    double duration = 0;
    double delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaledTime = false;
    std::string id;
    TweenTarget target;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- identity and state ---
    TweenId handle;
    TweenRecord* parent = nullptr;  // the sequence that owns it, if any
    bool paused = false;
    bool ended = false;

    TweenDriver& driver() { return *driver_; }
    SequenceDriver* sequence() const { return sequence_; }
    bool started() const { return started_; }
    double position() const { return position_; }
    int completedLoops() const { return completedLoops_; }
    // Loops the clock runs: -1 forever, else at least 1 (an instant tween runs one).
    int LoopCount() const;
    // Delay plus all loops; for a tween that loops forever inside a sequence, one loop.
    double TotalDuration() const;
    double LoopsDuration() const;  // all loops, no delay (infinity when forever)
    double ElapsedInLoop() const;
    // Its target and the driver's targets all exist.
    bool Alive() const;

    // Moves the clock to `position` (clamped to 0..TotalDuration) and shows it there.
    void Goto(double position);
    void Advance(double seconds) { Goto(position_ + seconds); }
    // Jumps to the end, with the end callbacks. Assumes the targets exist.
    void Complete();
    // Stops here; OnKill runs (top-level tweens only).
    void Kill();
    // Ends without any callback (the target went away, or everything is cleared).
    void EndQuietly() { ended = true; }
    void Restart();

    // Runs a callback kept in `slot`; the callback may replace or clear its own slot.
    static void Fire(TweenCallback& slot);

private:
    struct Place {
        int loop = 0;
        double inLoop = 0;
        bool atEnd = false;
    };
    Place Locate(double local) const;
    void Start();
    void Show(int loop, double inLoop);
    void PassLoopEnds(int uptoLoop);
    void Finish();

    std::unique_ptr<TweenDriver> driver_;
    SequenceDriver* sequence_ = nullptr;
    bool started_ = false;
    bool finished_ = false;  // a nested tween sitting at its end
    double position_ = 0;
    int completedLoops_ = 0;
};

}  // namespace eng
