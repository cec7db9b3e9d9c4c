#pragma once
// The pause dialog over a game in progress (the game stands in state Paused while it is
// up). Close goes back to the game; new deal deals the next game at once; restart deals
// the same cards again; home leaves for the menu. Each of the last three gives the game
// up, which counts as a loss for the draw mode in play, even when no card was moved,
// and the statistics are saved at once so that quitting afterwards keeps it.
//
// The back key closes it as its close button does.
#include <any>

#include "game/manager/PQGameManager.h"
#include "platform/core/Handle.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
}

class PQPausePanel : public eng::ComponentOf<PQPausePanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQPausePanel";

    eng::Handle<eng::Button> m_PauseCloseBtn;
    eng::Handle<eng::Button> m_NewDealBtn;
    eng::Handle<eng::Button> m_RestartBtn;
    eng::Handle<eng::Button> m_HomeBackBtn;

    void OnAwake() override;
    void OnBackKey() override;

private:
    void OnCloseBtn();
    void GiveUp(PQGameManager::AfterAbandon next);
};
