/*
 * Carries out the calls made on a Tween by looking its id up in the manager anew and working on
 * the record found; when nothing is found, the call does nothing or answers 0 or false. Settings
 * and queries also reach tweens nested in a sequence, while the control calls look only among
 * top-level ones. Settings and pausing just write fields that are read later, whereas killing and
 * restarting go through the manager, which holds off freeing records while callbacks run.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"

namespace eng {
namespace {

TweenRecord* Live(TweenId id) { return TweenManager::Instance().Find(id); }

// Adopt clears a nested tween's paused flag and Pause ignores nested tweens, so the outermost
// record tells whether the whole tree is paused.
const TweenRecord* Root(const TweenRecord* record) {
    while (record->parent) record = record->parent;
    return record;
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = Live(id_)) r->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenRecord* r = Live(id_)) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (TweenRecord* r = Live(id_)) {
        // A negative count is stored as -1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Start hands this flag to the driver's Capture, so a change after the tween has started
    // leaves the captured values alone.
    if (TweenRecord* r = Live(id_)) r->relative = relative;
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenRecord* r = Live(id_)) r->unscaledTime = unscaledTime;
    return *this;
}

Tween Tween::SetId(std::string id) const {
    if (TweenRecord* r = Live(id_)) r->id = std::move(id);
    return *this;
}

Tween Tween::SetTarget(const Object* target) const {
    if (TweenRecord* r = Live(id_)) r->target = TweenTarget::Of(target);
    return *this;
}

Tween Tween::OnStart(TweenCallback call) const {
    if (TweenRecord* r = Live(id_)) r->onStart = std::move(call);
    return *this;
}

Tween Tween::OnUpdate(TweenCallback call) const {
    if (TweenRecord* r = Live(id_)) r->onUpdate = std::move(call);
    return *this;
}

Tween Tween::OnStepComplete(TweenCallback call) const {
    if (TweenRecord* r = Live(id_)) r->onStepComplete = std::move(call);
    return *this;
}

Tween Tween::OnComplete(TweenCallback call) const {
    if (TweenRecord* r = Live(id_)) r->onComplete = std::move(call);
    return *this;
}

Tween Tween::OnKill(TweenCallback call) const {
    if (TweenRecord* r = Live(id_)) r->onKill = std::move(call);
    return *this;
}

void Tween::Kill(bool complete) const {
    TweenManager& manager = TweenManager::Instance();
    if (TweenRecord* r = manager.FindTopLevel(id_)) manager.Kill(*r, complete);
}

void Tween::Complete() const { Kill(true); }

void Tween::Pause() const {
    if (TweenRecord* r = TweenManager::Instance().FindTopLevel(id_)) r->paused = true;
}

void Tween::Play() const {
    if (TweenRecord* r = TweenManager::Instance().FindTopLevel(id_)) r->paused = false;
}

void Tween::Restart() const {
    TweenManager& manager = TweenManager::Instance();
    if (TweenRecord* r = manager.FindTopLevel(id_)) manager.Restart(*r);
}

bool Tween::IsActive() const { return Live(id_) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenRecord* r = Live(id_);
    return r && !Root(r)->paused;
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Live(id_);
    if (!r) return 0.0f;
    return static_cast<float>(includeLoops ? r->LoopsDuration() : r->duration);
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Live(id_);
    if (!r || !r->started()) return 0.0f;
    // A restarted tween still counts as started while back in its delay: with delay 1 and position
    // 0.4 the clamp turns -0.6 into 0.
    return static_cast<float>(includeLoops ? std::max(0.0, r->position() - r->delay) : r->ElapsedInLoop());
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Live(id_);
    return r ? r->completedLoops() : 0;
}

}  // namespace eng
