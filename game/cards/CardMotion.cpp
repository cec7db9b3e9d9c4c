/*
 * Starts, stops and queries the tweens that move, scale, fade and shake cards. The starting
 * functions build a tween and pass it to Finish, which adds the delay and callback. Kill, Complete
 * and IsAnimating go through ForTargetsOf, so they reach fades as well as movements. The running
 * tweens are kept by the TweenManager, not here.
 */
#include "game/cards/CardMotion.h"

#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

using eng::GameObject;
using eng::Tween;
using eng::Tweens;

namespace {

constexpr float kShakeRandomness = 90.0f;

// A zero or negative delay is not set on the tween, and an empty callback is not attached.
void Finish(const Tween& tween, float delay, CardMotion::Done done) {
    if (delay > 0) tween.SetDelay(delay);
    if (done) tween.OnComplete(std::move(done));
}

// Fades aim at the picture, the other animations at the object: both belong to the card.
template <class F>
void ForTargetsOf(const GameObject* object, F&& each) {
    each(static_cast<const eng::Object*>(object));
    // Tweens are looked up by their target, so asking for the object alone would miss a running
    // fade.
    for (const eng::Graphic* graphic : object->GetComponents<eng::Graphic>()) each(graphic);
}

}  // namespace

void CardMotion::Move(GameObject* object, eng::Vec2 worldTarget, float seconds, Done done, float delay) {
    // With a null object no tween starts and done is not called, so a caller must not wait for it.
    // The other starting functions behave the same way.
    if (object) Finish(Tweens::Move(object, worldTarget, seconds), delay, std::move(done));
}

void CardMotion::LocalMove(GameObject* object, eng::Vec2 localTarget, float seconds, Done done, float delay) {
    if (object) Finish(Tweens::LocalMove(object, localTarget, seconds), delay, std::move(done));
}

void CardMotion::Scale(GameObject* object, eng::Vec2 scale, float seconds, Done done, float delay) {
    if (object) Finish(Tweens::Scale(object, scale, seconds), delay, std::move(done));
}

void CardMotion::Fade(eng::Graphic* graphic, float alpha, float seconds, Done done, float delay) {
    if (graphic) Finish(Tweens::Fade(graphic, alpha, seconds), delay, std::move(done));
}

void CardMotion::Shake(GameObject* object, float strength, float seconds, int vibrato, Done done) {
    if (!object) return;
    // The strength goes to x only: 10 becomes (10, 0), a sideways shake.
    const Tween shake = Tweens::ShakePosition(object, seconds, eng::Vec2{strength, 0}, vibrato, kShakeRandomness,
                                              false, true);
    shake.SetEase(eng::Ease::InOutQuad);
    Finish(shake, 0, std::move(done));
}

void CardMotion::Kill(const GameObject* object) {
    if (!object) return;
    ForTargetsOf(object, [](const eng::Object* target) { eng::TweenManager::Instance().KillTweensOf(target, false); });
}

void CardMotion::Complete(const GameObject* object) {
    if (!object) return;
    // The flag is true here and false in Kill; the two are otherwise the same.
    ForTargetsOf(object, [](const eng::Object* target) { eng::TweenManager::Instance().KillTweensOf(target, true); });
}

bool CardMotion::IsAnimating(const GameObject* object) {
    if (!object) return false;
    bool animating = false;
    ForTargetsOf(object, [&animating](const eng::Object* target) {
        animating = animating || eng::TweenManager::Instance().IsTweening(target);
    });
    return animating;
}

// Names no target, so the count is not limited to one card.
std::size_t CardMotion::RunningCount() { return eng::TweenManager::Instance().ActiveCount(); }
