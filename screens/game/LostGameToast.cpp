/*
 * Runs the lost-game banner through its states: hidden, waiting for the game screen to be on top,
 * and shown. Show either slides the banner in or sets the waiting flag, which Update checks each
 * frame until the screen is clear. SlideIn starts a timer that calls Hide, and Hide clears both
 * flags and the timer whichever way it is reached. Awake must record the resting place first,
 * since both ends of the slide are measured from it.
 */
#include "screens/game/LostGameToast.h"

#include "framework/ui/BaseUI.h"
#include "game/defines/PQGameDefine.h"
#include "game/manager/PQGameManager.h"
#include "game/state/GameCoreServices.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "screens/widgets/WidgetBinder.h"

void LostGameToast::Awake() {
    eng::GameObject* banner = gameObject()->FindDescendant(kBannerName);
    if (!banner) {
        eng::Log::Error("LostGameToast on " + gameObject()->Path() + " has no " + kBannerName);
        return;
    }
    m_Banner = eng::Handle<eng::GameObject>(banner);
    // Read before Hide(true) below moves the banner; a later reading could give the raised place
    // instead.
    m_ShownAt = banner->localPosition();
    // Its own height plus a margin: far enough up to be off the top edge.
    m_HiddenRise = banner->size().y + 40.0f;
    m_LostNewDealBtn = WidgetBinder(banner).Click("m_LostNewDealBtn", this, [this] { OnNewDealBtn(); });
    Hide(true);
}

eng::GameObject* LostGameToast::Banner() const { return m_Banner.Get(); }

void LostGameToast::Show() {
    if (!Banner()) return;
    // A call made while a panel covers the screen only sets the flag; the timer does not start
    // until the banner slides in.
    m_Waiting = !ScreenOnTop();
    if (!m_Waiting) SlideIn();
}

void LostGameToast::Update() {
    if (m_Waiting && ScreenOnTop()) {
        m_Waiting = false;
        SlideIn();
    }
}

// Panels are drawn in the order of the scene tree, so the last open one is on top; the
// banner's own screen is on top when that one is the screen or a part of it.
bool LostGameToast::ScreenOnTop() const {
    const eng::GameObject* screen = gameObject();
    while (screen && !screen->GetComponent<Framework::BaseUI>()) screen = screen->parent();
    const eng::GameObject* top = nullptr;
    eng::Scene::Current().ForEachObject(
        [&top](eng::GameObject* object) {
            if (object->activeInHierarchy() && object->GetComponent<Framework::BaseUI>()) top = object;
        },
        false);
    // With no BaseUI above this object, or no active one in the scene, there is nothing to wait
    // for and the answer is true.
    return !screen || !top || top == screen || top->IsDescendantOf(screen);
}

void LostGameToast::SlideIn() {
    eng::GameObject* banner = Banner();
    if (!banner) return;
    m_Shown = true;
    // A slide-out still running would pull against this slide and switch the banner off at its
    // end.
    eng::TweenManager::Instance().KillTweensOf(banner);
    banner->SetActive(true);
    banner->SetLocalPosition({m_ShownAt.x, m_ShownAt.y + m_HiddenRise});
    eng::Tweens::LocalMoveY(banner, m_ShownAt.y, kSlideSeconds).SetEase(eng::Ease::OutQuad);
    // Showing again replaces the old timer, so the banner gets its full time. The 5 seconds
    // include the 0.25 second slide-in.
    if (m_HideCall) CancelInvoke(m_HideCall);
    m_HideCall = Invoke([this] { Hide(); }, kShownSeconds);
}

void LostGameToast::Hide(bool instantly) {
    if (m_HideCall) CancelInvoke(m_HideCall);
    // Zero stands for no pending call.
    m_HideCall = 0;
    m_Shown = false;
    m_Waiting = false;
    eng::GameObject* banner = Banner();
    if (!banner) return;
    eng::TweenManager::Instance().KillTweensOf(banner);
    // A banner that is already inactive is put in its raised place without a tween, as there is
    // nothing to see moving.
    if (instantly || !banner->activeSelf()) {
        banner->SetLocalPosition({m_ShownAt.x, m_ShownAt.y + m_HiddenRise});
        banner->SetActive(false);
        return;
    }
    // The callback holds a handle, not the pointer, because the banner may be destroyed before the
    // slide ends.
    eng::Handle<eng::GameObject> handle(banner);
    eng::Tweens::LocalMoveY(banner, m_ShownAt.y + m_HiddenRise, kSlideSeconds)
        .SetEase(eng::Ease::InQuad)
        .OnComplete([handle] {
            if (eng::GameObject* gone = handle.Get()) gone->SetActive(false);
        });
}

// Leaves no timer, wait or half-finished slide behind for the next time the screen is enabled.
void LostGameToast::OnDisable() { Hide(true); }

void LostGameToast::OnNewDealBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // Hidden before the game is abandoned, so the banner and its timer do not carry over into the
    // new deal.
    Hide(true);
    PQGameManager::instance()->AbandonGame(PQGameManager::AfterAbandon::NewDeal);
}
