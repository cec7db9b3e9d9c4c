#pragma once
// One copy of an effect template, as EffectSystem pools it: the copy's scene object and
// the particle emitter on it (on the object itself or, failing that, its first
// descendant that has one). Both are held weakly: once the copy is destroyed every call
// does nothing. Main thread only.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ParticleEmitter.h"

namespace Framework {

class EffectObject {
public:
    explicit EffectObject(eng::GameObject* gameObject);

    // The copy's scene object and its emitter; null once destroyed (or, for the emitter,
    // when the copy has none).
    eng::GameObject* gameObject() const { return m_GameObject.Get(); }
    eng::ParticleEmitter* particleSystem() const { return m_ParticleSystem.Get(); }

    // The scene object's name; empty once it is destroyed.
    std::string name() const;
    void SetName(std::string name);

    // Activates the object and starts the emitter.
    void Play();
    // Stops the emitter and deactivates the object.
    void Stop();
    void ShowText(const std::string& str, eng::GameObject* targetTran);

    // Kept for callers; nothing reads it.
    eng::Color textColor = eng::Color::White();

private:
    eng::Handle<eng::GameObject> m_GameObject;
    eng::Handle<eng::ParticleEmitter> m_ParticleSystem;
};

}  // namespace Framework
