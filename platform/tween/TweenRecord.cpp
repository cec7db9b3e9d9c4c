/*
 * Runs the clock of one tween and turns its position into what the driver shows. Goto does the
 * main work: it starts the tween once the delay is over, lets Locate find the loop and the time
 * within it, passes the loop ends on the way, renders and finishes. Complete leads into it when
 * the tween has an end, while Restart resets the clock directly.
 */
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Guard.h"
#include "platform/tween/SequenceDriver.h"

namespace eng {
namespace {

// Frame deltas are floats summed in doubles; a moment this close to a boundary counts
// as on it, so a 0.5 s tween ends on frame 30 and not on frame 31.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

TweenRecord::TweenRecord(std::unique_ptr<TweenDriver> driver, double seconds, TweenTarget tweenTarget)
    : duration(std::max(0.0, seconds)), target(tweenTarget), driver_(std::move(driver)) {
    sequence_ = dynamic_cast<SequenceDriver*>(driver_.get());
    if (sequence_) {
        sequence_->SetOwner(this);
        ease = Ease::Linear;
    }
}

int TweenRecord::LoopCount() const {
    if (duration <= kTimeEpsilon) return 1;  // an instant tween has nothing to repeat
    if (loops < 0) return parent ? 1 : -1;   // a sequence's timeline has an end
    return std::max(1, loops);
}

double TweenRecord::LoopsDuration() const {
    const int count = LoopCount();
    return count < 0 ? std::numeric_limits<double>::infinity() : duration * count;
}

double TweenRecord::TotalDuration() const { return delay + LoopsDuration(); }

double TweenRecord::ElapsedInLoop() const { return Locate(std::max(0.0, position_ - delay)).inLoop; }

bool TweenRecord::Alive() const { return target.IsAlive() && driver_->TargetsAlive(); }

// With duration 0.5 and 3 loops, 1.2 gives loop 2 at 0.2, and 1.5 gives loop 2 at 0.5 with atEnd
// set rather than a loop 3.
TweenRecord::Place TweenRecord::Locate(double local) const {
    const int count = LoopCount();
    if (duration <= kTimeEpsilon) return {0, duration, true};
    if (count > 0 && local >= duration * count - kTimeEpsilon) return {count - 1, duration, true};
    int loop = static_cast<int>(std::floor(local / duration));
    // With duration 0.5, a local time of 0.9999995 is close enough to 1.0 to go to the start of
    // loop 2; the clamp below turns its tiny negative remainder into 0.
    if ((loop + 1) * duration - local <= kTimeEpsilon) ++loop;
    return {loop, std::max(0.0, local - loop * duration), false};
}

void TweenRecord::Start() {
    // Set first, so that moving the clock from OnStart does not start the tween again.
    started_ = true;
    driver_->Capture(relative);
    Fire(onStart);
}

void TweenRecord::Show(int loop, double inLoop) {
    double fraction = duration <= kTimeEpsilon ? 1.0 : std::min(1.0, inLoop / duration);
    // Mirrored before the ease is applied, so the way back retraces the same curve: fraction 0.2
    // of loop 1 becomes 0.8.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
    driver_->Render(EaseValue(ease, fraction));
}

void TweenRecord::Goto(double to) {
    if (ended) return;
    if (to < delay - kTimeEpsilon) {
        // Still in the delay; a started tween sent back into it shows its start.
        const bool rewinding = started_ && to < position_;
        position_ = std::max(0.0, to);
        if (rewinding) {
            completedLoops_ = 0;
            finished_ = false;
            Show(0, 0);
        }
        return;
    }
    if (!started_) {
        Start();
        if (ended) return;
    }
    const double from = position_;
    position_ = std::clamp(to, 0.0, TotalDuration());
    // Standing still counts as forward, so a tween of zero duration and no delay can finish at
    // position 0.
    const bool forward = position_ >= from;
    const Place place = Locate(std::max(0.0, position_ - delay));
    if (forward) {
        PassLoopEnds(place.loop);
        if (ended) return;
    } else {
        completedLoops_ = place.loop;
    }
    if (!place.atEnd) finished_ = false;
    Show(place.loop, place.inLoop);
    Fire(onUpdate);
    if (ended) return;
    if (place.atEnd && forward && !finished_) Finish();
}

void TweenRecord::PassLoopEnds(int uptoLoop) {
    while (completedLoops_ < uptoLoop) {
        // The loop's end is shown before its callback, even when one step jumps past it: from 0.4
        // to 1.1 with loops of 0.5 passes two ends.
        Show(completedLoops_, duration);
        Fire(onStepComplete);
        if (ended) return;
        ++completedLoops_;
        driver_->OnLoopWrap(loopType == LoopType::Restart);
        if (ended) return;
    }
}

void TweenRecord::Finish() {
    finished_ = true;
    completedLoops_ = std::max(1, LoopCount());
    Fire(onStepComplete);
    if (ended) return;
    if (parent) {
        Fire(onComplete);  // a nested tween stays for the sequence's next loop
        return;
    }
    ended = true;
    Fire(onComplete);
    Fire(onKill);
}

void TweenRecord::Complete() {
    if (ended) return;
    if (!started_) {
        Start();
        if (ended) return;
    }
    if (LoopCount() < 0) {
        const Place place = Locate(std::max(0.0, position_ - delay));
        Show(place.loop, duration);
        Fire(onStepComplete);
        if (ended) return;
        ended = true;
        Fire(onComplete);
        Fire(onKill);
        return;
    }
    // Straight to the last loop: the loops in between are skipped, not played.
    completedLoops_ = std::max(completedLoops_, LoopCount() - 1);
    // Goto then finds no loop ends to pass: of 5 loops the count is now 4, the index of the last,
    // and OnStepComplete runs once, from Finish.
    Goto(TotalDuration());
}

void TweenRecord::Kill() {
    if (ended) return;
    ended = true;
    Fire(onKill);
}

void TweenRecord::Restart() {
    if (ended) return;
    paused = false;
    position_ = 0;
    completedLoops_ = 0;
    finished_ = false;
    // A started tween keeps its captured start values, and OnStart does not run again, since
    // started_ stays set.
    if (!started_) return;
    driver_->OnLoopWrap(true);
    if (ended) return;
    Show(0, 0);
}

void TweenRecord::Fire(TweenCallback& slot) {
    if (!slot) return;
    // Moved out so that the same event firing again during the call finds an empty slot; a new
    // callback set meanwhile is kept.
    TweenCallback call = std::move(slot);
    slot = nullptr;
    GuardedCall("A tween callback", call);
    if (!slot) slot = std::move(call);
}

}  // namespace eng
