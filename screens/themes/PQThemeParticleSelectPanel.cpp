/*
 * Stores the chosen effect as the button index minus one and shows it on an emitter that
 * BindOwnWidgets looks up beforehand. ShowPreview switches the emitter's object on or off and
 * swaps its texture.
 */
#include "screens/themes/PQThemeParticleSelectPanel.h"

#include "game/defines/PQGameConst.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ParticleEmitter.h"
#include "screens/widgets/WidgetBinder.h"

void PQThemeParticleSelectPanel::ReadFields(eng::FieldReader& fields) {
    fields.Read("m_ParticleMatIconList", m_ParticleMatIconList);
}

void PQThemeParticleSelectPanel::BindOwnWidgets() {
    const WidgetBinder widgets(PreviewRoot());
    eng::GameObject* particles = widgets.Object("m_ParticleObj");
    m_ParticleObj = eng::Handle<eng::GameObject>(particles);
    // Without the object the emitter handle is empty too, and ShowPreview then does nothing.
    m_ParticleMat = eng::Handle<eng::ParticleEmitter>(particles ? particles->GetComponent<eng::ParticleEmitter>() : nullptr);
}

bool PQThemeParticleSelectPanel::IsLocked(int item) const {
    return PQGameConst::ParticalLockStatuArr[static_cast<std::size_t>(item)] != 0;
}

void PQThemeParticleSelectPanel::Unlock(int item) { PQGameConst::ParticalLockStatuArr[static_cast<std::size_t>(item)] = 0; }

// Button 0 matches a stored -1 and button 3 matches effect 2. The lock entries go by button, so
// button 3 has lock entry 3.
bool PQThemeParticleSelectPanel::IsSelected(int item) const { return PQGameConst::PQThemeParticleIconIndex == item - 1; }

void PQThemeParticleSelectPanel::Select(int item) { PQGameConst::PQThemeParticleIconIndex = item - 1; }

void PQThemeParticleSelectPanel::ShowPreview() {
    eng::GameObject* particles = m_ParticleObj.Get();
    if (!particles) return;
    const int effect = PQGameConst::PQThemeParticleIconIndex;
    if (effect < 0) {
        particles->SetActive(false);
        return;
    }
    particles->SetActive(true);
    eng::ParticleEmitter* emitter = m_ParticleMat.Get();
    // An effect past the end of the texture list still shows the emitter, with the texture it had
    // before.
    if (emitter && effect < static_cast<int>(m_ParticleMatIconList.size())) {
        emitter->SetTexturePath(m_ParticleMatIconList[static_cast<std::size_t>(effect)]);
    }
}
