#pragma once
// Runs every tween. An engine module ticked once per frame in the animation phase (after
// the components' updates, delayed calls and routines, before deferred destruction);
// it registers itself with the engine the first time it is used, so nothing has to
// wire it up. Main thread only.
//
// Each frame it walks a snapshot of the running tweens: a tween whose target is gone
// ends quietly (no callback), a paused one waits, every other one advances by the
// frame's scaled delta (or unscaled, if it asked). Tweens made during the walk start
// with the next frame; tweens that end during it are freed after it, so callbacks may
// make, kill and complete tweens, the running one included, and destroy objects.
//
// The kill functions act on tweens that are not inside a sequence; a sequence is found
// by its own target (Tween::SetTarget), not by the targets of the tweens it holds.
// They return how many tweens they ended.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

namespace eng {

class TweenDriver;
class TweenRecord;

class TweenManager final : public EngineModule {
public:
    static TweenManager& Instance();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Tick(float deltaSeconds) override;
    void OnEngineReset() override { Clear(); }

    // Running tweens and sequences (a sequence counts once, with what it holds).
    std::size_t ActiveCount() const;
    bool IsTweening(const Object* target) const;

    // Ends the tweens aimed at `target` (a scene object for transform tweens, the
    // component for graphic and canvas-group tweens). Without `complete` they stop
    // where they are and OnComplete does not run; with it they jump to their end
    // values and OnComplete runs.
    int KillTweensOf(const Object* target, bool complete = false);
    int CompleteTweensOf(const Object* target) { return KillTweensOf(target, true); }
    int KillTweensById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);

    // Drops every tween at once, without any callback, and restores the default ease
    // and random seed. For tests and engine resets: call it with Engine::Reset().
    void Clear();

    // The ease new tweens get (OutQuad unless changed); sequences start Linear.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease defaultEase() const { return defaultEase_; }
    // Seeds the numbers behind shakes; the same seed gives the same shakes.
    void SetRandomSeed(std::uint32_t seed) { randomState_ = seed; }

    // --- engine-internal: the shared ground of Tween, Sequence and Tweens ---
    Tween Create(std::unique_ptr<TweenDriver> driver, double duration, TweenTarget target);
    // The record behind a live tween (nested or not), or null.
    TweenRecord* Find(TweenId id) const;
    // The record behind a live tween that is not inside a sequence, or null.
    TweenRecord* FindTopLevel(TweenId id) const;
    // Places `child` in `sequence`; false (with an error logged) if it cannot go there.
    bool Adopt(TweenRecord& sequence, TweenId child);
    void Kill(TweenRecord& record, bool complete);
    void Restart(TweenRecord& record);
    std::uint32_t NextSeed();

private:
    struct Slot {
        std::unique_ptr<TweenRecord> record;
        std::uint32_t generation = 1;
    };
    // Holds off freeing records while anything may be inside one of them.
    class WalkGuard {
    public:
        explicit WalkGuard(TweenManager& manager) : manager_(manager) { ++manager_.walkDepth_; }
        ~WalkGuard();
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        TweenManager& manager_;
    };

    TweenManager();
    static bool InSequenceThatEnded(const TweenRecord& record);
    template <class Match>
    int KillMatching(Match match, bool complete);
    void Sweep();
    void Free(std::uint32_t slot, std::vector<std::unique_ptr<TweenRecord>>& graveyard);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<TweenId> running_;  // top-level tweens in the order they were made
    std::vector<TweenId> walk_;
    int walkDepth_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
    std::uint32_t randomState_ = 1;
};

}  // namespace eng
