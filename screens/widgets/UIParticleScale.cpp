/*
 * Awake records the layout scale of each emitter's object, and the first OnEnable multiplies those
 * records by one factor taken from the screen size. Awake has to come first, or there is nothing
 * to scale.
 */
#include "screens/widgets/UIParticleScale.h"

#include "platform/core/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ParticleEmitter.h"

// A 4:3 screen gives 1.333 / 1.775, about 0.75; 16:9 is 1.778 and keeps 1.
float UIParticleScale::FactorFor(float ratio) { return ratio < kReferenceRatio ? ratio / kReferenceRatio : 1.0f; }

void UIParticleScale::Awake() {
    m_Recorded.clear();
    for (eng::ParticleEmitter* emitter : gameObject()->GetComponentsInChildren<eng::ParticleEmitter>(true)) {
        eng::GameObject* object = emitter->gameObject();
        m_Recorded.push_back({eng::Handle<eng::GameObject>(object), object->localScale()});
    }
}

void UIParticleScale::OnEnable() {
    if (m_Applied) return;
    m_Applied = true;
    const float factor = FactorFor(static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height()));
    for (const Recorded& recorded : m_Recorded) {
        if (eng::GameObject* object = recorded.object.Get()) object->SetLocalScale({recorded.scale.x * factor, recorded.scale.y * factor});
    }
}
