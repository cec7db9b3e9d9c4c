/*
 * Runs the growth and the shrink as frame-by-frame routines. A press merely raises a flag, which
 * Update picks up to start the growth, while a release starts the shrink directly. isAnimating
 * keeps Update from starting another growth while one is running.
 */
#include "screens/widgets/ButtonScaleEffect.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

void ButtonScaleEffect::ReadFields(eng::FieldReader& fields) {
    fields.Read("scaleFactor", scaleFactor);
    fields.Read("animationSpeed", animationSpeed);
}

void ButtonScaleEffect::OnEnable() {
    // The resting scale is the one of the first showing, not 1.
    if (m_ScaleTaken) return;
    m_ScaleTaken = true;
    originalScale = gameObject()->localScale();
}

// Disabling stopped any animation where it stood.
void ButtonScaleEffect::OnDisable() {
    // A stale isAnimating would block the next growth, and a stale isPointerDown would start one
    // without a press.
    isPointerDown = false;
    isAnimating = false;
    if (m_ScaleTaken) gameObject()->SetLocalScale(originalScale);
}

void ButtonScaleEffect::OnPointerDown(eng::PointerEventData&) { isPointerDown = true; }

void ButtonScaleEffect::OnPointerUp(eng::PointerEventData&) {
    isPointerDown = false;
    StartRoutine(ScaleTo(originalScale, animationSpeed));
}

void ButtonScaleEffect::Update() {
    if (!isPointerDown || isAnimating) return;
    isAnimating = true;
    StartRoutine(ScaleTo({originalScale.x * scaleFactor, originalScale.y * scaleFactor}, animationSpeed));
}

// Interpolates from the scale found at the start: from 1 to 1.2 over 0.2 s, 0.05 s in gives t =
// 0.25 and a scale of 1.05. A duration of zero skips the loop, so nothing is divided by it.
eng::Routine ButtonScaleEffect::ScaleTo(eng::Vec2 target, float duration) {
    eng::GameObject* object = gameObject();
    const eng::Vec2 start = object->localScale();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        object->SetLocalScale({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t});
        elapsed += eng::Time::deltaTime();
        eng::NextFrame frame;
        co_await frame;
    }
    object->SetLocalScale(target);
    isAnimating = false;
}
