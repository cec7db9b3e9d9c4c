/*
 * Offers the ways out of a paused game. Closing hides the dialog and lets PQGameManager continue
 * the game; the other three buttons share GiveUp, which hides it and abandons the game.
 */
#include "screens/dialogs/PQPausePanel.h"

#include "game/defines/PQGameDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "platform/ui/Button.h"
#include "screens/widgets/WidgetBinder.h"

void PQPausePanel::OnAwake() {
    DialogPanel::OnAwake();
    const WidgetBinder widgets(gameObject());
    m_PauseCloseBtn = widgets.Click("m_PauseCloseBtn", this, [this] { OnCloseBtn(); });
    using After = PQGameManager::AfterAbandon;
    // These three differ only in the AfterAbandon value they pass on, which tells AbandonGame what
    // follows: a new deal, the same deal or home.
    m_NewDealBtn = widgets.Click("m_NewDealBtn", this, [this] { GiveUp(After::NewDeal); });
    m_RestartBtn = widgets.Click("m_RestartBtn", this, [this] { GiveUp(After::SameDeal); });
    m_HomeBackBtn = widgets.Click("m_HomeBackBtn", this, [this] { GiveUp(After::Home); });
}

void PQPausePanel::OnBackKey() {
    // On its way out after new deal or home, the game it paused is gone already.
    if (!IsClosing()) OnCloseBtn();
}

void PQPausePanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    Hide();
    PQGameManager::instance()->GameContinue();
}

void PQPausePanel::GiveUp(PQGameManager::AfterAbandon next) {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    Hide();
    PQGameManager::instance()->AbandonGame(next);
}
