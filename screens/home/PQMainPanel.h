#pragma once
// The menu screen: three tabs (home, themes, travel map) switched by the toggles of its
// tab bar. Each tab toggle has a selection marker that grows when it is chosen and a
// label that is dimmed while it is not. A dot on the themes tab tells the player that
// some of the watched card backs and backgrounds are still locked.
//
// Each time it is shown it leaves any game (state None), offers the rating prompt once
// per run after the second game screen, and opens the travel tab after a level game,
// the home tab otherwise.
#include <any>
#include <vector>

#include "framework/events/EventListeners.h"
#include "framework/ui/BaseUI.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {
class Image;
class Text;
class Toggle;
}  // namespace eng

class PQMainPanel : public eng::ComponentOf<PQMainPanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQMainPanel";
    static constexpr float kMarkerGrowSeconds = 0.5f;
    static constexpr float kDimmedLabelAlpha = 0.5f;

    enum class Tab { Home = 0, Theme = 1, Travel = 2 };

    eng::Handle<Framework::BaseUI> m_PQMainHomePanel;
    eng::Handle<Framework::BaseUI> m_PQMainThemePanel;
    eng::Handle<Framework::BaseUI> m_PQMainTravelPanel;
    eng::Handle<eng::Toggle> m_PQMainHomeToggle;
    eng::Handle<eng::Toggle> m_PQMainThemeToggle;
    eng::Handle<eng::Toggle> m_PQMainTravelToggle;
    eng::Handle<eng::Image> m_HomeSelectIcon;
    eng::Handle<eng::Image> m_ThemeSelectIcon;
    eng::Handle<eng::Image> m_TravelSelectIcon;
    eng::Handle<eng::Text> m_HomeSelectText;
    eng::Handle<eng::Text> m_ThemeSelectText;
    eng::Handle<eng::Text> m_TravelSelectText;
    eng::Color HomeColor;
    eng::Color ThemeColor;
    eng::Color TravelColor;
    eng::Handle<eng::Image> m_ThemePointImg;
    std::vector<int> m_CheckCardBackList{8};
    std::vector<int> m_CheckThemeBackList{8, 9, 10};

    // Whether the themes dot shows: an entry listed in `cardBacks` of the card-back lock
    // array, or in `backgrounds` of the background lock array, is still locked. Entries
    // beyond an array are skipped.
    static bool AnyWatchedLocked(const std::vector<int>& cardBacks, const std::vector<int>& backgrounds);
    void UpdateThemePoint();

    // The tab whose toggle is on (Home when none is).
    Tab currentTab() const;

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnDestroy() override;

private:
    void BindWidgets();
    void RegisterEvents();
    void OfferRating();
    void OnTabToggle(Tab tab, bool on);
    void ShowTab(Tab tab);
    void GrowMarker(Tab tab);
    void DimLabels(Tab tab);
    eng::Toggle* ToggleOf(Tab tab) const;

    Framework::EventListeners m_Listeners;
};
