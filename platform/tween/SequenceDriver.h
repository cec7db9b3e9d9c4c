#pragma once
// Engine-internal: the timeline of a sequence. Items (nested tweens and callbacks) sit
// at start times; showing the sequence at a time moves every nested tween to its own
// position on the timeline. Going forward, items are visited in start order (so a
// tween that starts where another ends reads the values that one left) and callbacks
// run once per pass; going back (a yoyo), nested tweens are visited in reverse and
// callbacks stay silent.
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"

namespace eng {

class SequenceDriver final : public TweenDriver {
public:
    void SetOwner(TweenRecord* owner) { owner_ = owner; }

    // --- building, before the sequence starts ---
    void Insert(double at, TweenRecord* child);
    void InsertCallback(double at, TweenCallback call);
    // Moves every item later by `seconds` (an interval at the front).
    void Shift(double seconds);
    void ExtendTo(double end);
    double duration() const { return duration_; }
    // Where the last tween was placed; Join puts the next one there.
    double lastInsertTime() const { return lastInsertTime_; }

    void Capture(bool relative) override;
    void Render(double progress) override;
    void OnLoopWrap(bool restart) override;
    bool TargetsAlive() const override;
    std::vector<TweenRecord*> Children() const override;

private:
    struct Item {
        double start = 0;
        TweenRecord* child = nullptr;  // null for a callback
        TweenCallback call;
        bool fired = false;
    };
    void PlayForward(double time);
    void PlayBackward(double time);
    void SyncOwnerDuration();

    std::vector<Item> items_;
    TweenRecord* owner_ = nullptr;
    double duration_ = 0;
    double lastInsertTime_ = 0;
    double lastTime_ = 0;
};

}  // namespace eng
