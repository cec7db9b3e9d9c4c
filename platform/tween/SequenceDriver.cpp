/*
 * Plays nested tweens and callbacks from one sorted item list. Building calls add items and keep
 * the owner record's duration in step; Capture then sorts the list once before playback. Render
 * compares the new time with lastTime_ to choose a direction, and OnLoopWrap prepares both that
 * time and the fired flags for the next pass. SetOwner must come before Render, because playback
 * reads the owner.
 */
#include "platform/tween/SequenceDriver.h"

#include <algorithm>

#include "platform/tween/TweenRecord.h"

namespace eng {
namespace {

// Slack for rounding, so an item whose start is missed by a hair still plays.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void SequenceDriver::Insert(double at, TweenRecord* child) {
    at = std::max(0.0, at);
    items_.push_back({at, child, nullptr, false});
    lastInsertTime_ = at;
    ExtendTo(at + child->TotalDuration());
}

void SequenceDriver::InsertCallback(double at, TweenCallback call) {
    at = std::max(0.0, at);
    items_.push_back({at, nullptr, std::move(call), false});
    ExtendTo(at);
}

// The total grows along with the starts: a 0.15 second timeline shifted by 0.2 lasts 0.35.
void SequenceDriver::Shift(double seconds) {
    if (seconds <= 0) return;
    for (Item& item : items_) item.start += seconds;
    lastInsertTime_ += seconds;
    ExtendTo(duration_ + seconds);
}

void SequenceDriver::ExtendTo(double end) {
    duration_ = std::max(duration_, end);
    SyncOwnerDuration();
}

void SequenceDriver::SyncOwnerDuration() {
    if (owner_) owner_->duration = duration_;
}

void SequenceDriver::Capture(bool /*relative*/) {
    // Stable, so items sharing a start time keep the order in which they were added.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    // Nested settings may have changed since they were placed.
    for (const Item& item : items_) {
        if (item.child) duration_ = std::max(duration_, item.start + item.child->TotalDuration());
    }
    SyncOwnerDuration();
}

void SequenceDriver::Render(double progress) {
    const double time = std::clamp(progress * duration_, 0.0, duration_);
    // Equal times count as forward, so a first render at 0 still plays the items placed at 0.
    if (time >= lastTime_) {
        PlayForward(time);
    } else {
        PlayBackward(time);
    }
    lastTime_ = time;
}

void SequenceDriver::PlayForward(double time) {
    for (Item& item : items_) {
        // Checked before every item because a callback or nested tween may have ended the
        // sequence.
        if (owner_->ended) return;
        if (time < item.start - kTimeEpsilon) continue;
        if (item.child) {
            // A child at 0.05 lasting 0.1 is at 0.07 when time is 0.12, and at 0.1 when time is
            // 0.3. A long step therefore still finishes each child before later ones start.
            const double at = std::min(std::max(0.0, time - item.start), item.child->TotalDuration());
            if (!item.child->started() || at != item.child->position()) item.child->Goto(at);
        } else if (!item.fired) {
            // Marked before the call, so a callback that renders this sequence again does not
            // repeat itself.
            item.fired = true;
            TweenRecord::Fire(item.call);
        }
    }
}

void SequenceDriver::PlayBackward(double time) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (owner_->ended) return;
        TweenRecord* child = it->child;
        // Skips callbacks, and children the forward pass never reached, which have nothing to
        // undo.
        if (!child || !child->started()) continue;
        const double at = time < it->start ? 0.0 : std::min(time - it->start, child->TotalDuration());
        if (at != child->position()) child->Goto(at);
    }
}

void SequenceDriver::OnLoopWrap(bool restart) {
    for (Item& item : items_) item.fired = false;
    // In a yoyo lastTime_ stays at the end it reached, so the next smaller time plays backward.
    if (!restart) return;
    // Back to the start in reverse, so the first tween's start values are what stays.
    PlayBackward(0.0);
    lastTime_ = 0.0;
}

bool SequenceDriver::TargetsAlive() const {
    // One dead child is enough to fail; callbacks do not count, and an empty sequence is alive.
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& item) { return !item.child || item.child->Alive(); });
}

std::vector<TweenRecord*> SequenceDriver::Children() const {
    std::vector<TweenRecord*> children;
    for (const Item& item : items_) {
        if (item.child) children.push_back(item.child);
    }
    return children;
}

}  // namespace eng
