#pragma once
// The themes tab of the menu screen: four tabs of its own (backgrounds, card faces,
// card backs, particle effects), each showing one theme selector. The tab that is on
// shows its selector and its icon; the close button returns the menu to its home tab.
//
// The selectors share one preview stage (the chosen background with sample backs, faces
// and the particle effect), so every selector refreshes its part whenever the screen
// shows, whichever tab is open.
//
// Once, when it is made, the panel moves its groups up by amounts that depend on the
// screen's shape (width / height), so that the selectors sit well on short and tall
// phones alike.
#include <any>
#include <array>

#include "framework/ui/BaseUI.h"
#include "platform/core/Handle.h"
#include "screens/themes/ThemeSelectorPanel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Toggle;
}  // namespace eng

class PQMainThemePanel : public eng::ComponentOf<PQMainThemePanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQMainThemePanel";
    static constexpr const char* LOG_ASPECT_RATIO = "-----aspectRatio-----";

    enum class Tab { BackGround = 0, CardFace = 1, CardBack = 2, Effect = 3 };
    static constexpr int kTabCount = 4;

    // How far each group moves up, in layout units, for a screen shape.
    struct LayoutOffsets {
        float background = 0, title = 0, cards = 0, tabBar = 0, selectors = 0;
    };
    static LayoutOffsets OffsetsFor(double aspectRatio);

    eng::Handle<eng::Button> m_ThemeCloseBtn;
    eng::Handle<eng::Toggle> m_BackGroundToggle;
    eng::Handle<eng::Toggle> m_CardFaceToggle;
    eng::Handle<eng::Toggle> m_CardBackToggle;
    eng::Handle<eng::Toggle> m_EffectToggle;
    eng::Handle<eng::Image> m_BackGroundToggleIcon;
    eng::Handle<eng::Image> m_CardFaceToggleIcon;
    eng::Handle<eng::Image> m_CardBackToggleIcon;
    eng::Handle<eng::Image> m_EffectToggleIcon;
    eng::Handle<ThemeSelectorPanel> m_PQThemeBackGroundPanel;
    eng::Handle<ThemeSelectorPanel> m_PQThemeCardFacePanel;
    eng::Handle<ThemeSelectorPanel> m_PQThemeCardBackPanel;
    eng::Handle<ThemeSelectorPanel> m_PQThemeParticleSelectPanel;
    eng::Handle<eng::GameObject> m_CardsTrans;
    eng::Handle<eng::GameObject> m_TitleTextTrans;
    eng::Handle<eng::GameObject> m_BgImgTrans;

    // The tab whose toggle is on (backgrounds when none is).
    Tab currentTab() const;

    void OnAwake() override;
    void OnShow(const std::any& param) override;

private:
    void BindWidgets();
    void ApplyLayout();
    void OnTabToggle(Tab tab, bool on);
    void ShowSelector(Tab tab);
    void OnCloseBtn();
    eng::Toggle* ToggleOf(Tab tab) const;
    std::array<eng::Image*, kTabCount> Icons() const;
    std::array<ThemeSelectorPanel*, kTabCount> Selectors() const;
    void WakeSelectors();
};
