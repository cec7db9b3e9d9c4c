#pragma once
// A tween changes a value over time: a scene object's position, scale or rotation, a
// graphic's colour or alpha, a canvas group's alpha, or any value behind a getter and a
// setter. Tweens are made by the functions of Tweens.h and Sequence.h and are run by
// the TweenManager in the animation phase of every frame.
//
// A Tween is a weak reference (an id checked by generation), cheap to copy and safe to
// keep after the tween has ended: every call on a tween that no longer exists does
// nothing, and the queries answer as for a dead tween. The settings return the same
// reference so that they chain:
//     Tweens::LocalMove(card, {-158, 0}, 0.1f).SetEase(Ease::OutQuad).OnComplete(land);
//
// Timing. A tween waits out its delay, then starts: only then does it read its start
// values (so a tween made now and delayed picks up whatever the value is when it
// begins). One loop lasts `duration` seconds; loops repeat from the start (Restart) or
// go back and forth (Yoyo); -1 loops means forever. Time is the frame clock's scaled
// delta unless SetUpdate(true) asks for unscaled time. Time left over at the end of the
// delay or of a loop carries on into the next part, so timings add up exactly.
//
// Ending. A tween ends in one of three ways:
//   - it plays to its end, or Complete() / Kill(true) is called: it jumps to its end
//     value and runs OnStepComplete (if it was in a loop), OnComplete, then OnKill;
//   - Kill() (or Kill(false)): it stops where it is; OnComplete does NOT run, OnKill does;
//   - its target is destroyed: it ends quietly at its next step; no callback runs.
// A tween is inactive (IsActive() false) from the moment it ends, so inside its own
// OnComplete and OnKill it already reads as ended.
//
// Callbacks run on the main thread during the frame's tween phase (or inside the
// Complete/Kill call that caused them). They may make, kill or complete any tween,
// this one included, and destroy objects. A tween made inside a callback takes its
// first step in the next frame. A callback is never run again from inside itself (an
// OnUpdate that completes its own tween does not see the final update).
//
// Tweens placed in a Sequence belong to it: they play on its timeline, their own
// OnStart, OnUpdate, OnStepComplete and OnComplete run as it plays them (OnKill does
// not), and the control calls (Kill, Complete, Pause, Play, Restart) on them do
// nothing; control the sequence instead.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/Ease.h"

namespace eng {

class Object;

enum class LoopType { Restart, Yoyo };

using TweenCallback = std::function<void()>;

struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    // --- settings (each returns this reference) ---
    // The default ease is OutQuad for tweens and Linear for sequences.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // count: number of loops (-1 forever; 0 counts as 1).
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value (for a path: every point is).
    Tween SetRelative(bool relative = true) const;
    // Runs on unscaled time (keeps going while the game's time scale is 0).
    Tween SetUpdate(bool unscaledTime) const;
    Tween SetId(std::string id) const;
    // Ties the tween to an object or component: it ends quietly when that goes, and
    // TweenManager::KillTweensOf finds it. Tweens made on an object already have it.
    Tween SetTarget(const Object* target) const;

    Tween OnStart(TweenCallback call) const;         // once, when the delay is over
    Tween OnUpdate(TweenCallback call) const;        // after every step while playing
    Tween OnStepComplete(TweenCallback call) const;  // at the end of every loop
    Tween OnComplete(TweenCallback call) const;      // when it reaches its end
    Tween OnKill(TweenCallback call) const;          // when it ends by kill or completion

    // --- control ---
    // Stops the tween. Without `complete` it stays where it is and OnComplete does NOT
    // run; with it, as Complete().
    void Kill(bool complete = false) const;
    // Jumps to the end value (starting first if it was still in its delay) and runs
    // OnComplete. A tween that loops forever ends at the end of its current loop.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start values and the beginning of the delay, playing.
    void Restart() const;

    // --- queries ---
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused (also while in its delay)
    // Seconds of one loop, or of all loops (infinity when it loops forever); no delay.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    TweenId id() const { return id_; }
    bool operator==(const Tween& other) const { return id_ == other.id_; }

private:
    TweenId id_;
};

}  // namespace eng
