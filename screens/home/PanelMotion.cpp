/*
 * Passes each call on to the engine's tween classes and does nothing for a null object, so callers
 * need not check first.
 */
#include "screens/home/PanelMotion.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

void PanelMotion::Stop(eng::GameObject* object) {
    if (object) eng::TweenManager::Instance().KillTweensOf(object);
}

void PanelMotion::PopTo(eng::GameObject* object, float scale, float seconds) {
    if (object) eng::Tweens::Scale(object, scale, seconds).SetEase(eng::Ease::OutBack);
}
