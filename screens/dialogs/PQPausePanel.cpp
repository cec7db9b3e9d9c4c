#include "screens/dialogs/PQPausePanel.h"

#include "framework/events/EventSystem.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "platform/ui/Button.h"
#include "progress/tables/StaticDataProcess.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;

void PQPausePanel::OnAwake() {
    DialogPanel::OnAwake();
    const WidgetBinder widgets(gameObject());
    m_PauseCloseBtn = widgets.Click("m_PauseCloseBtn", this, [this] { OnCloseBtn(); });
    m_NewDealBtn = widgets.Click("m_NewDealBtn", this, [this] { OnNewDealBtn(); });
    m_RestartBtn = widgets.Click("m_RestartBtn", this, [this] { OnRestartBtn(); });
    m_HomeBackBtn = widgets.Click("m_HomeBackBtn", this, [this] { OnHomeBackBtn(); });
}

void PQPausePanel::OnBackKey() {
    // On its way out after new deal or home, the game it paused is gone already.
    if (!IsClosing()) OnCloseBtn();
}

void PQPausePanel::CountLoss() {
    StaticDataProcess& stats = StaticDataProcess::instance();
    if (PQGameConst::Is3CardMode) {
        stats.SetThreeCardLossesNum(stats.ThreeCardLossesNum() + 1);
    } else {
        stats.SetLossesNum(stats.LossesNum() + 1);
    }
    stats.SaveData();
}

void PQPausePanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    Hide();
    PQGameManager::instance()->GameContinue();
}

void PQPausePanel::OnNewDealBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    GameCoreServices::ShowInterstitialAd();
    Hide();
    PQGameManager::instance()->RePlayGame();
    CountLoss();
}

void PQPausePanel::OnRestartBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    GameCoreServices::ShowInterstitialAd();
    Hide();
    PQGameManager::instance()->RestartDeal();
    CountLoss();
}

void PQPausePanel::OnHomeBackBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    GameCoreServices::ShowInterstitialAd();
    PQGameManager::instance()->GameOver();
    Hide();
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, false);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_MainPanel, true);
    CountLoss();
}
