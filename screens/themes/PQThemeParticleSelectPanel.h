#pragma once
// The particle-effect selector: button 0 means no effect, button i the effect i - 1. The
// preview shows a running emitter with the chosen effect's picture, hidden for none.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "screens/themes/ThemeSelectorPanel.h"

namespace eng {
class GameObject;
class ParticleEmitter;
}  // namespace eng

class PQThemeParticleSelectPanel : public eng::ComponentOf<PQThemeParticleSelectPanel, ThemeSelectorPanel> {
public:
    static constexpr const char* kTypeName = "PQThemeParticleSelectPanel";
    static constexpr int kItemCount = 8;

    eng::Handle<eng::GameObject> m_ParticleObj;
    // The emitter of m_ParticleObj: its picture is the chosen effect's texture.
    eng::Handle<eng::ParticleEmitter> m_ParticleMat;
    std::vector<std::string> m_ParticleMatIconList;  // one texture per effect

    // Reads "m_ParticleMatIconList".
    void ReadFields(eng::FieldReader& fields) override;

protected:
    const char* ButtonsField() const override { return "m_ThemeParticleBtn"; }
    int ItemCount() const override { return kItemCount; }
    bool IsLocked(int item) const override;
    void Unlock(int item) override;
    bool IsSelected(int item) const override;
    void Select(int item) override;
    void ShowPreview() override;
    void BindOwnWidgets() override;
};
