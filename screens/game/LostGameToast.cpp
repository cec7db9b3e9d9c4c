#include "screens/game/LostGameToast.h"

#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/manager/PQGameManager.h"
#include "game/state/GameCoreServices.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "progress/tables/StaticDataProcess.h"
#include "screens/widgets/WidgetBinder.h"

void LostGameToast::Awake() {
    eng::GameObject* banner = gameObject()->FindDescendant(kBannerName);
    if (!banner) {
        eng::Log::Error("LostGameToast on " + gameObject()->Path() + " has no " + kBannerName);
        return;
    }
    m_Banner = eng::Handle<eng::GameObject>(banner);
    m_ShownAt = banner->localPosition();
    // Its own height plus a margin: far enough up to be off the top edge.
    m_HiddenRise = banner->size().y + 40.0f;
    m_LostNewDealBtn = WidgetBinder(banner).Click("m_LostNewDealBtn", this, [this] { OnNewDealBtn(); });
    Hide(true);
}

eng::GameObject* LostGameToast::Banner() const { return m_Banner.Get(); }

void LostGameToast::Show() {
    eng::GameObject* banner = Banner();
    if (!banner) return;
    m_Shown = true;
    eng::TweenManager::Instance().KillTweensOf(banner);
    banner->SetActive(true);
    banner->SetLocalPosition({m_ShownAt.x, m_ShownAt.y + m_HiddenRise});
    eng::Tweens::LocalMoveY(banner, m_ShownAt.y, kSlideSeconds).SetEase(eng::Ease::OutQuad);
    if (m_HideCall) CancelInvoke(m_HideCall);
    m_HideCall = Invoke([this] { Hide(); }, kShownSeconds);
}

void LostGameToast::Hide(bool instantly) {
    if (m_HideCall) CancelInvoke(m_HideCall);
    m_HideCall = 0;
    m_Shown = false;
    eng::GameObject* banner = Banner();
    if (!banner) return;
    eng::TweenManager::Instance().KillTweensOf(banner);
    if (instantly || !banner->activeSelf()) {
        banner->SetLocalPosition({m_ShownAt.x, m_ShownAt.y + m_HiddenRise});
        banner->SetActive(false);
        return;
    }
    eng::Handle<eng::GameObject> handle(banner);
    eng::Tweens::LocalMoveY(banner, m_ShownAt.y + m_HiddenRise, kSlideSeconds)
        .SetEase(eng::Ease::InQuad)
        .OnComplete([handle] {
            if (eng::GameObject* gone = handle.Get()) gone->SetActive(false);
        });
}

void LostGameToast::OnDisable() { Hide(true); }

void LostGameToast::OnNewDealBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    Hide(true);
    GameCoreServices::ShowInterstitialAd();
    PQGameManager::instance()->RePlayGame();
    CountLoss();
}

// The game given up counts as lost, as with the pause dialog's new deal.
void LostGameToast::CountLoss() {
    StaticDataProcess& stats = StaticDataProcess::instance();
    if (PQGameConst::Is3CardMode) {
        stats.SetThreeCardLossesNum(stats.ThreeCardLossesNum() + 1);
    } else {
        stats.SetLossesNum(stats.LossesNum() + 1);
    }
    stats.SaveData();
}
