#pragma once
// The home tab: the coin balance, the player's grade with its badge, the current
// level, and the buttons that start a free game or a level game and open the shop, the
// task list and the settings. Screens that do not exist yet simply do not open.
//
// When a game was left unfinished (it is saved as it is played), a continue button
// stands above the new-game button and plays it on; the card fan above the buttons
// moves up, and shrinks where the room is short, to keep clear of it.
//
// The game buttons are laid out for a tall phone; on shorter screens they move down
// (LayoutOffset) so that the title above them keeps its room, but never into the menu's
// tab bar (nor the banner band below it): where they would reach it, they all move up
// until the lowest clears it, and the fan makes room above them.
#include <any>
#include <string>

#include "framework/events/EventListeners.h"
#include "framework/ui/BaseUI.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class PQMainHomePanel : public eng::ComponentOf<PQMainHomePanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQMainHomePanel";
    static constexpr const char* Game_level = "Game_level";
    static constexpr const char* kGradePictureFolder = "Img/levelImg/";
    static constexpr int kGradesPerPicture = 5;
    static constexpr int kGradePictureCount = 5;
    static constexpr float kNewGameAboveTravel = 200.0f;
    static constexpr float kFanGapBelowLogo = 12.0f;
    static constexpr float kButtonsGapAboveTabBar = 24.0f;
    static constexpr const char* kTabBarName = "TabBar";
    static constexpr float kLayoutWidth = 1080.0f;

    eng::Handle<eng::Button> m_SettingBtn;
    eng::Handle<eng::Button> m_ContinueBtn;
    eng::Handle<eng::Button> m_NewGameBtn;
    eng::Handle<eng::Button> m_TravelGameBtn;
    eng::Handle<eng::Button> m_ShoppingBtn;
    eng::Handle<eng::Button> m_ActivityBtn;
    eng::Handle<eng::Image> m_GradeImg;
    eng::Handle<eng::Text> m_CoinNumText;
    eng::Handle<eng::Text> m_GradeText;
    eng::Handle<eng::Text> m_LevelGameText;

    // How far the travel button moves down on a screen of width / height `ratio`.
    static float LayoutOffset(float ratio);
    // The grade badge: 1 for grades below 5, one more per five grades, at most 5.
    static int GradePictureIndex(int grade);
    static std::string GradePicturePath(int grade);

    // Moves the two game buttons for a screen of that size (done once, at creation).
    void AdaptLayout(int screenWidth, int screenHeight);
    // The lowest and highest world y covered by the object and everything under it.
    struct Span {
        float low;
        float high;
    };
    static Span WorldSpanY(const eng::GameObject* object);
    void FillTexts();
    void RefreshCoins();
    void RefreshLevelLine();
    void LoadGradePicture();
    // Shows the continue button when a sound saved game waits, and places the buttons.
    void RefreshContinue();

    void OnAwake() override;
    void OnShowEnable() override;
    void OnDestroy() override;

private:
    void BindWidgets();
    void KeepFanBelowLogo(float scale);
    void FitFanAboveButtons(float scale);
    eng::GameObject* TopGameButton() const;
    void RegisterEvents();
    void OnContinue();
    void PlaceGameButtons(bool withContinue);
    void KeepButtonsAboveTabBar();
    void OnNewGame();
    void OnTravelGame();
    static void StartGame();
    static void OpenScreen(int panelEvent);

    Framework::EventListeners m_Listeners;
    // Where the new-game and travel buttons lie without a continue button.
    eng::Vec2 m_NewGameAt{};
    eng::Vec2 m_TravelAt{};
    // The fan as laid out, before it made room on a show.
    bool m_FanLaidOut = false;
    eng::Vec2 m_FanAt{};
    eng::Vec2 m_FanScale{1, 1};
};
