/*
 * Runs one wait for a rewarded advert as a small state machine around m_Waiting. OnShow arms it
 * and starts the spinner; LoadSuccess, LoadFailed and OnHide disarm it, so the first answer wins
 * and later ones return at once. The reward callback comes separately through Init and is kept in
 * successAction until the advert pays out. Closing is requested by broadcasting
 * PQ_UI_AdLoadingPanel with false rather than by hiding the panel directly.
 */
#include "ads/PQAdLoadingPanel.h"

#include <cmath>

#include "ads/GoogleAdMobManager.h"
#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;

void PQAdLoadingPanel::OnAwake() {
    BindWidgets();
    RegisterEvents();
}

void PQAdLoadingPanel::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    tipsText = widgets.Get<eng::Text>("tipsText");
    // Read before LoadFailed can move the text, so OnShow has the layout position to go back to.
    if (eng::Text* text = tipsText.Get()) m_WaitingTextAt = text->gameObject()->localPosition();
    loadImg = widgets.Get<eng::Image>("loadImg");
    // Attached once: one click closes once.
    confirmBtn = widgets.Click("confirmBtn", this, [this] { CloseAdLoadingPanel(); });
}

void PQAdLoadingPanel::RegisterEvents() {
    m_Listeners.Listen(PQEventDefine::PQAdLoadingInitEvent, this, "Init", [this](const std::any& msg) { Init(msg); });
    m_Listeners.Listen(PQEventDefine::PQADMobe_LoadSuccess, this, "LoadSuccess",
                       [this](const std::any&) { LoadSuccess(); });
    m_Listeners.Listen(PQEventDefine::PQADMobe_LoadFailed, this, "LoadFailed",
                       [this](const std::any&) { LoadFailed(); });
}

void PQAdLoadingPanel::OnDestroy() {
    m_Listeners.CancelAll();
    // The tween loops endlessly and its callbacks hold a raw this, so it must not outlive the
    // panel.
    tween.Kill();
}

// --- show and hide --------------------------------------------------------------------

void PQAdLoadingPanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    m_Waiting = true;
    if (eng::Text* text = tipsText.Get()) {
        text->SetText(kWaitingText);
        text->gameObject()->SetLocalPosition(m_WaitingTextAt);
    }
    // Undoes what a failed wait left behind: button shown, spinner hidden, text moved.
    if (eng::Button* button = confirmBtn.Get()) button->gameObject()->SetActive(false);
    if (eng::Image* image = loadImg.Get()) image->gameObject()->SetActive(true);
    StartSpinner();
}

void PQAdLoadingPanel::OnHide() {
    m_Waiting = false;
    tween.Kill();
    DialogPanel::OnHide();
}

void PQAdLoadingPanel::StartSpinner() {
    // Showing again must not leave two endless tweens turning one image.
    tween.Kill();
    eng::Image* image = loadImg.Get();
    if (!image) return;
    eng::GameObject* spinner = image->gameObject();
    // The angle runs from 0 to -540 on top of this base. From base 0 a turn ends at -540, and fmod
    // makes the next base -180, the same direction, so the restart shows no jump and the base
    // stays small.
    m_SpinBase = spinner->localRotation();
    eng::Handle<eng::GameObject> target(spinner);
    // One turn of -540 degrees a second, endlessly, each turn going on from where the
    // last one ended.
    tween = eng::Tweens::To([] { return 0.0f; },
                            [this, target](float angle) {
                                if (eng::GameObject* object = target.Get()) object->SetLocalRotation(m_SpinBase + angle);
                            },
                            kSpinDegreesPerSecond, 1.0f)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Restart)
                .SetUpdate(true)
                .SetTarget(spinner)
                .OnStepComplete([this] { m_SpinBase = std::fmod(m_SpinBase + kSpinDegreesPerSecond, 360.0f); });
}

// --- the ad manager's answers ---------------------------------------------------------

void PQAdLoadingPanel::Init(const std::any& msg) {
    // The pointer form gives null on a mismatch instead of throwing; the message must hold exactly
    // a RewardCallback, not a bare lambda.
    if (const RewardCallback* callback = std::any_cast<RewardCallback>(&msg)) {
        successAction = *callback;
    } else {
        eng::Log::Warning("PQAdLoadingPanel: the reward callback is missing");
    }
}

void PQAdLoadingPanel::LoadSuccess() {
    if (!m_Waiting) return;
    // Cleared before the broadcast, so a repeated success event cannot show a second advert.
    m_Waiting = false;
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_AdLoadingPanel, false);
    // The reward may arrive after the panel is gone, hence a handle; successAction is read only at
    // that moment.
    eng::Handle<PQAdLoadingPanel> self(this);
    GoogleAdMobManager::Instance()->ShowRewardVideoView([self](const eng::AdReward& reward) {
        PQAdLoadingPanel* panel = self.Get();
        if (panel && panel->successAction) panel->successAction(reward);
    });
}

void PQAdLoadingPanel::LoadFailed() {
    if (!m_Waiting) return;
    m_Waiting = false;
    tween.Kill();
    if (eng::Button* button = confirmBtn.Get()) button->gameObject()->SetActive(true);
    if (eng::Image* image = loadImg.Get()) image->gameObject()->SetActive(false);
    if (eng::Text* text = tipsText.Get()) {
        text->SetText(kNoVideoText);
        // Only y changes: a message at (12, -30) goes to (12, 50).
        text->gameObject()->SetLocalPosition({m_WaitingTextAt.x, kNoVideoTextY});
    }
}

void PQAdLoadingPanel::CloseAdLoadingPanel() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_AdLoadingPanel, false);
}
