/*
 * Keeps the picked star count in statrtnum, and the rate button turns it into a store visit or a
 * plain close. Each star image has its own tween slot, so a new pick can stop or restart single
 * stars; ResetStars clears stars and rate button both on showing and on disabling. The in-app
 * review runs beside this as a coroutine, guarded by m_ReviewRoutine. Both the store visit and a
 * finished review go through MarkRated and then ClosePrompt, which only broadcasts the close
 * event.
 */
#include "screens/rate/PQRatePanel.h"

#include <memory>
#include <optional>
#include <string>

#include "framework/events/EventSystem.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "screens/rate/ButtonUsable.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;

namespace {

void ClosePrompt() { EventSystem::Broadcast(PQUIEventDefine::PQ_UI_RatePanel, false); }

// What the store's answers hand over to the waiting routine. Shared with the callbacks,
// which may arrive after the routine has been stopped.
struct ReviewAnswers {
    // The done flags are separate from the results because a missing error means success only once
    // an answer has come. The callbacks set them after the values, so a routine that sees the flag
    // finds the results in place.
    bool requestDone = false;
    std::optional<eng::ReviewInfo> info;
    std::optional<eng::StoreError> requestError;
    bool launchDone = false;
    std::optional<eng::StoreError> launchError;
};

}  // namespace

// --- creation -------------------------------------------------------------------------

void PQRatePanel::OnAwake() {
    DialogPanel::OnAwake();
    BindWidgets();
}

void PQRatePanel::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    m_LaterBtn = widgets.Click("m_LaterBtn", this, [this] { OnLaterBtn(); });
    m_RateBtn = widgets.Click("m_RateBtn", this, [this] { OnRateBtn(); });
    eng::Handle<eng::Button>* stars[kStarCount] = {&m_StartBtn1, &m_StartBtn2, &m_StartBtn3, &m_StartBtn4, &m_StartBtn5};
    startImgList.clear();
    // The star number is captured by value, so each button keeps its own 1 to 5 after the loop has
    // moved on. Numbers start at 1 and list positions at 0.
    for (int star = 1; star <= kStarCount; ++star) {
        *stars[star - 1] = widgets.Click("m_StartBtn" + std::to_string(star), this, [this, star] { OnStar(star); });
        // Added even if the image is missing: the star loops index all kStarCount positions and
        // test each handle for null.
        startImgList.push_back(widgets.Get<eng::Image>(kStarImageName + std::to_string(star)));
    }
    handImg = widgets.Get<eng::Image>("handImg");
    // The review control is the layout's choice; a layout without it simply has none.
    if (gameObject()->FindDescendant(kReviewControlName)) widgets.Click(kReviewControlName, this, [this] { OpenReview(); });
}

// --- show and hide --------------------------------------------------------------------

void PQRatePanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    // Resets the pictures and the button but not statrtnum, which OnHideDisable clears.
    ResetStars();
    StartHand();
}

void PQRatePanel::OnHideDisable() {
    DialogPanel::OnHideDisable();
    // Gone from the screen: the next showing starts with no star.
    statrtnum = 0;
    ResetStars();
    StopHand();
    // A routine stopped while waiting never reaches its own reset, and a leftover id would make
    // OpenReview refuse every later call.
    m_ReviewRoutine = 0;  // disabling stopped it
}

void PQRatePanel::ResetStars() {
    for (int i = 0; i < kStarCount; ++i) {
        // Killed before the scale is set; a tween still running or waiting out its delay would
        // otherwise make the star grow again.
        m_StarTweens[static_cast<std::size_t>(i)].Kill();
        if (eng::Image* star = startImgList[static_cast<std::size_t>(i)].Get()) star->gameObject()->SetLocalScale({0, 0});
    }
    // Without a star there is nothing to rate, so the button stays unusable until OnStar enables
    // it.
    SetButtonUsable(m_RateBtn.Get(), false);
}

void PQRatePanel::StartHand() {
    eng::Image* hand = handImg.Get();
    if (!hand) return;
    // Ends an earlier pulse first, so that two endless tweens never work on the same scale.
    m_HandTween.Kill();
    eng::GameObject* object = hand->gameObject();
    object->SetActive(true);
    // StopHand can leave the hand at any point of its pulse; starting from 1 keeps the swing
    // between 1 and kHandScale.
    object->SetLocalScale({1, 1});
    // Grows to 1.1 in half a second and shrinks back in the next, one beat per second, and repeats
    // until StopHand kills it.
    m_HandTween = eng::Tweens::Scale(object, kHandScale, kHandHalfBeat)
                      .SetEase(eng::Ease::InOutSine)
                      .SetLoops(-1, eng::LoopType::Yoyo)
                      .SetUpdate(true);
}

void PQRatePanel::StopHand() {
    m_HandTween.Kill();
    if (eng::Image* hand = handImg.Get()) hand->gameObject()->SetActive(false);
}

// --- stars ----------------------------------------------------------------------------

void PQRatePanel::OnStar(int stars) {
    if (stars < 1 || stars > kStarCount) return;
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    SetButtonUsable(m_RateBtn.Get(), true);
    StopHand();
    // Read before statrtnum is overwritten below, because the loop compares the new pick with the
    // old one.
    const int previous = statrtnum;
    for (int i = 0; i < kStarCount; ++i) {
        // Going from 2 to 4 stars leaves indexes 0 and 1 alone, lights 2 and 3 and clears 4. Going
        // from 4 to 2 clears 2, 3 and 4 and lights none.
        if (i >= stars) {
            m_StarTweens[static_cast<std::size_t>(i)].Kill();
            if (eng::Image* star = startImgList[static_cast<std::size_t>(i)].Get()) star->gameObject()->SetLocalScale({0, 0});
        } else if (i >= previous) {
            LightStar(i, previous);
        }
    }
    statrtnum = stars;
}

void PQRatePanel::LightStar(int index, int previous) {
    eng::Image* star = startImgList[static_cast<std::size_t>(index)].Get();
    if (!star) return;
    // Taken by reference so the new tween ends up in the star's slot, where a later pick or reset
    // can kill it.
    eng::Tween& tween = m_StarTweens[static_cast<std::size_t>(index)];
    tween.Kill();
    star->gameObject()->SetLocalScale({0, 0});
    // Counts from the first newly lit star: with 2 stars before, index 2 starts after 0.01 s and
    // index 3 after 0.05 s, just as the one before it finishes.
    const float delay = static_cast<float>(index - previous) * kStarSeconds + kStarFirstDelay;
    tween = eng::Tweens::Scale(star->gameObject(), 1.0f, kStarSeconds).SetDelay(delay).SetUpdate(true);
}

// --- buttons --------------------------------------------------------------------------

void PQRatePanel::OnRateBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // Three stars or fewer skip this block and only close. Above that the game counts as rated
    // once the store page is asked for, not when a rating arrives.
    if (statrtnum > kStoreRating) {
        eng::StoreService& store = eng::Services::Store();
        store.OpenUrl(store.StorePageUrl());
        MarkRated();
    }
    ClosePrompt();
}

void PQRatePanel::OnLaterBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    ClosePrompt();
}

void PQRatePanel::OnBackKey() {
    // The back key counts as choosing later, unless the prompt is already closing.
    if (!IsClosing()) OnLaterBtn();
}

void PQRatePanel::MarkRated() {
    PQLocalDataManager& data = PQLocalDataManager::instance();
    data.SetPQIsRate(true);
    data.SaveData();
}

// --- in-app review --------------------------------------------------------------------

void PQRatePanel::OpenReview() {
    // Any value but 0 means a review is under way, including the -1 set during the start below.
    if (m_ReviewRoutine != 0) return;
    if (!isActiveAndEnabled()) {
        eng::Log::Warning("The rating prompt is not shown; no review is asked for");
        return;
    }
    m_ReviewRoutine = -1;  // the routine clears it if it ends at once
    const int id = StartRoutine(ReviewFlow());
    // If the flow ran to its end inside StartRoutine, it has already set 0. Storing the id then
    // would mark a finished routine as running and block later reviews.
    if (m_ReviewRoutine == -1) m_ReviewRoutine = id;
}

eng::Routine PQRatePanel::ReviewFlow() {
    auto answers = std::make_shared<ReviewAnswers>();
    eng::Services::Store().RequestReview([answers](std::optional<eng::ReviewInfo> info, std::optional<eng::StoreError> error) {
        answers->info = info;
        answers->requestError = error;
        answers->requestDone = true;
    });
    eng::WaitUntil requested{[answers] { return answers->requestDone; }};
    co_await requested;
    // An answer with neither error nor info also counts as failed and is logged with code 0. The
    // prompt stays open and unmarked, and the cleared id allows another try.
    if (answers->requestError || !answers->info) {
        const int code = answers->requestError ? answers->requestError->code : 0;
        eng::Log::Warning(eng::Localization::Format(LOG_REQUEST_FLOW, {std::to_string(code)}));
        m_ReviewRoutine = 0;
        co_return;
    }
    eng::Services::Store().LaunchReview(*answers->info, [answers](std::optional<eng::StoreError> error) {
        answers->launchError = error;
        answers->launchDone = true;
    });
    eng::WaitUntil launched{[answers] { return answers->launchDone; }};
    co_await launched;
    // Cleared before the result is looked at, so the success and the failure path both leave the
    // review free to start again.
    m_ReviewRoutine = 0;
    if (answers->launchError) {
        eng::Log::Warning("The review flow ended with error " + std::to_string(answers->launchError->code));
        co_return;
    }
    MarkRated();
    ClosePrompt();
}
