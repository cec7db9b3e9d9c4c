/*
 * Turns pointer events into scale changes on the control's own object. A press tweens it smaller,
 * a release without a click schedules a one-shot reset, and a click starts the spring, with
 * preSize as the shared resting value. Press and click both kill the running tweens first, so an
 * old one does not compete with the new.
 */
#include "screens/widgets/ButtonEventTrigger.h"

#include "game/state/GameCoreServices.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

void ButtonEventTrigger::ReadFields(eng::FieldReader& fields) { fields.Read("sizeValue", sizeValue); }

// Measured once, so later showings keep the same reference scale.
void ButtonEventTrigger::OnEnable() {
    if (m_SizeTaken) return;
    m_SizeTaken = true;
    preSize = gameObject()->localScale();
}

// A control hidden mid-spring comes back at rest.
void ButtonEventTrigger::OnDisable() {
    StopTweens();
    if (m_SizeTaken) gameObject()->SetLocalScale(preSize);
}

void ButtonEventTrigger::StopTweens() {
    m_PressTween.Kill();
    m_SpringTween.Kill();
}

void ButtonEventTrigger::OnPointerDown(eng::PointerEventData&) {
    if (PointerDownCallBack) {
        PointerDownCallBack();
        return;
    }
    StopTweens();
    m_PressTween = eng::Tweens::Scale(gameObject(), sizeValue, kPressSeconds).SetEase(eng::Ease::InSine);
    isClick = false;
}

void ButtonEventTrigger::OnPointerUp(eng::PointerEventData&) {
    if (PointerDownCallBack || isClick) return;
    eng::Handle<eng::GameObject> self(gameObject());
    const eng::Vec2 rest = preSize;
    // The timer dies with this component; the handle guards the object on its own.
    GameCoreServices::StartOneShot(this, kReleaseResetSeconds, [self, rest] {
        if (eng::GameObject* object = self.Get()) object->SetLocalScale(rest);
    });
}

void ButtonEventTrigger::OnPointerClick(eng::PointerEventData&) {
    if (PointerDownCallBack) return;
    StopTweens();
    // Gives the spring its full travel even when the press tween was cut short: 0.9 to 1 with the
    // default sizeValue and a resting scale of 1.
    gameObject()->SetLocalScale({sizeValue, sizeValue});
    m_SpringTween = eng::Tweens::Scale(gameObject(), preSize, kSpringSeconds).SetEase(eng::Ease::OutElastic);
    isClick = true;
}
