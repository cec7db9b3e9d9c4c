/*
 * Switches a pooled effect on and off through weak handles, testing each one separately on every
 * call. Play activates the object before starting the emitter, and Stop works in the reverse
 * order.
 */
#include "framework/effects/EffectObject.h"

#include <utility>

namespace Framework {

EffectObject::EffectObject(eng::GameObject* gameObject) : m_GameObject(gameObject) {
    if (gameObject) m_ParticleSystem = gameObject->GetComponentInChildren<eng::ParticleEmitter>(true);
}

std::string EffectObject::name() const {
    const eng::GameObject* object = gameObject();
    return object ? object->name() : std::string();
}

// EffectSystem::Stop picks the pool by this name, so a renamed copy is not found in the pool that
// handed it out.
void EffectObject::SetName(std::string name) {
    if (eng::GameObject* object = gameObject()) object->SetName(std::move(name));
}

void EffectObject::Play() {
    if (eng::GameObject* object = gameObject()) object->SetActive(true);
    if (eng::ParticleEmitter* emitter = particleSystem()) emitter->Play();
}

void EffectObject::Stop() {
    if (eng::ParticleEmitter* emitter = particleSystem()) emitter->Stop();
    if (eng::GameObject* object = gameObject()) object->SetActive(false);
}

void EffectObject::ShowText(const std::string&, eng::GameObject*) {}

}  // namespace Framework
