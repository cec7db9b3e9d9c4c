#pragma once
// The part of a tween that knows what it changes. The record (TweenRecord) keeps the
// time; the driver turns a progress value into changes of its target.
#include <vector>

namespace eng {

class TweenRecord;

class TweenDriver {
public:
    virtual ~TweenDriver() = default;

    // Reads the start values, once, when the tween starts (after its delay).
    virtual void Capture(bool relative) = 0;
    // Shows the tween at `progress`: the eased fraction of one loop, 0 at the start
    // value and 1 at the end value (overshooting eases leave 0..1 on the way).
    virtual void Render(double progress) = 0;
    // A loop has ended and another begins; `restart` when it begins again from the start.
    virtual void OnLoopWrap(bool /*restart*/) {}
    // Whether everything it changes still exists (the record's own target aside).
    virtual bool TargetsAlive() const { return true; }
    // Tweens this one owns (a sequence's), freed with it.
    virtual std::vector<TweenRecord*> Children() const { return {}; }
};

}  // namespace eng
