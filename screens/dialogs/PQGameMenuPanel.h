#pragma once
// The game menu over a game in progress (the game stands in state Paused while it is
// up): back to the game, or the statistics or settings screen, whose own close
// continues the game.
//
// The menu gives way only to a screen that actually opened: when the statistics or
// settings screen does not exist, the menu stays up (with a warning in the log), so the
// player is never left in a paused game with nothing on screen to leave it by.
#include <any>

#include "platform/core/Handle.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
}

class PQGameMenuPanel : public eng::ComponentOf<PQGameMenuPanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQGameMenuPanel";
    static constexpr const char* kStatisticsPanelName = "PQStatisticsPanel";
    static constexpr const char* kSettingPanelName = "PQSettingPanel";

    eng::Handle<eng::Button> m_MenuCloseBtn;
    eng::Handle<eng::Button> m_StatisticsBtn;
    eng::Handle<eng::Button> m_SettingBtn;

    // Whether a panel of that name is up anywhere in the scene.
    static bool IsScreenUp(const char* panelName);

    void OnAwake() override;
    // As the close button: back to the game.
    void OnBackKey() override;

private:
    void OnCloseBtn();
    void OnStatisticsBtn();
    void OnSettingBtn();
    // Opens a screen in the menu's place; the menu goes only when the screen came up.
    void GiveWayTo(int panelEvent, const char* panelName);
};
