/*
 * Shows the result of a won game and pays for it when the player leaves. Each time it opens,
 * OnShow copies moves, score and time from PlayerInfoData into the texts, takes the won level,
 * fills the reward row from it and starts the star animation. Nothing is paid at that point: both
 * buttons go through PayReward, which compares the current game serial with the last one paid.
 * After that, home ends the game and swaps the game screen for the main one, while new deal starts
 * another game.
 */
#include "screens/dialogs/PQGameoverPanel.h"

#include <string>

#include "framework/events/EventSystem.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "platform/localization/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/levels/PQLevelGameManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "screens/game/PQGamePanel.h"
#include "screens/widgets/WidgetBinder.h"
#include "screens/home/PQMainHomePanel.h"

using Framework::EventSystem;

std::string PQGameoverPanel::FormatGameTime(float seconds) { return PQGamePanel::FormatClock(seconds); }

// The text, image and star row handles are tested before each use later on, so a layout without
// one of these widgets just leaves that part unfilled.
void PQGameoverPanel::OnAwake() {
    DialogPanel::OnAwake();
    const WidgetBinder widgets(gameObject());
    m_NewDealBtn = widgets.Click("m_NewDealBtn", this, [this] { OnNewDealBtn(); });
    m_HomeBtn = widgets.Click("m_HomeBtn", this, [this] { OnHomeBtn(); });
    m_MoveStepNum = widgets.Get<eng::Text>("m_MoveStepNum");
    m_TimerText = widgets.Get<eng::Text>("m_TimerText");
    m_ScoreText = widgets.Get<eng::Text>("m_ScoreText");
    m_LevelText = widgets.Get<eng::Text>("m_LevelText");
    m_RewardIcon = widgets.Get<eng::Image>("m_RewardIcon");
    m_RewardText = widgets.Get<eng::Text>("m_RewardText");
    m_StarRow = eng::Handle<eng::GameObject>(widgets.Object("m_StarRow"));
}

void PQGameoverPanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    FillResult();
    // Has to run before FillReward, which prints m_WonLevel in the level line.
    RecordWin();
    FillReward();
    PopStars();
}

// Shrinks each star to nothing and lets it grow back in turn. The delay starts at half of
// kOpenSeconds and adds 0.12 s per star, so the third star starts 0.24 s after the first. As one
// pop lasts 0.35 s, neighbouring stars overlap.
void PQGameoverPanel::PopStars() {
    eng::GameObject* row = m_StarRow.Get();
    if (!row) return;
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        eng::GameObject* star = row->child(i);
        // A tween left from an earlier showing would go on changing the scale that is reset on the
        // next line.
        eng::TweenManager::Instance().KillTweensOf(star);
        star->SetLocalScale({0, 0});
        eng::Tweens::Scale(star, 1.0f, kStarPopSeconds)
            .SetDelay(kOpenSeconds * 0.5f + kStarPopGap * static_cast<float>(i))
            .SetEase(eng::Ease::OutBack)
            .SetUpdate(true);
    }
}

void PQGameoverPanel::FillResult() {
    const PlayerInfoData& info = PlayerInfoData::instance();
    if (eng::Text* moves = m_MoveStepNum.Get()) moves->SetText(std::to_string(info.m_MoveStep));
    if (eng::Text* score = m_ScoreText.Get()) score->SetText(std::to_string(info.m_GameScore));
    if (eng::Text* clock = m_TimerText.Get()) clock->SetText(FormatGameTime(info.curGameTime));
}

// The game screen counted the win when it happened; the dialog shows the level it won.
void PQGameoverPanel::RecordWin() { m_WonLevel = PlayerInfoData::instance().wonLevel; }

// A level game shows the level it won and the kind of reward the next level pays; a free
// game its coins.
void PQGameoverPanel::FillReward() {
    // Decides all three parts below: a level game shows the level line and hides the amount, a
    // free game does the reverse, and the icon is there for both.
    const bool levelGame = PQGameConst::IsLevelGame;
    if (eng::Text* line = m_LevelText.Get()) {
        line->gameObject()->SetActive(levelGame);
        if (levelGame) {
            // The saved level has already moved on by the time the dialog opens, so the text takes
            // m_WonLevel instead of PQGameLevel().
            line->SetText(eng::Localization::Instance().GetString(eng::Localization::kDefaultTable,
                                                                  PQMainHomePanel::Game_level,
                                                                  {std::to_string(m_WonLevel)}));
        }
    }
    if (eng::Image* icon = m_RewardIcon.Get()) {
        // Here the advanced level is the right one: it is the same value PayReward later hands to
        // GetCurrLevelAward, so the icon and the payment refer to the same level.
        const int kind = PQLevelGameManager::instance()->GetLevelTypeIconIndex(PQLocalDataManager::instance().PQGameLevel());
        // Kind 2, for example, gives "Img/travel/reward_2"; a free game ignores the kind and takes
        // the coin picture.
        icon->SetSpritePath(levelGame ? kLevelRewardIconPrefix + std::to_string(kind) : std::string(kCoinIcon));
    }
    if (eng::Text* amount = m_RewardText.Get()) {
        amount->gameObject()->SetActive(!levelGame);
        amount->SetText("+" + std::to_string(kFreeGameCoins));
    }
}

// Both buttons call this, and either may be tapped again while the dialog is still up. The first
// call for a game stores its serial in m_PaidGame; later calls for the same serial return before
// anything is paid or saved.
void PQGameoverPanel::PayReward() {
    const int game = PlayerInfoData::instance().GameSerial();
    if (m_PaidGame == game) return;
    m_PaidGame = game;
    PQLocalDataManager& data = PQLocalDataManager::instance();
    if (PQGameConst::IsLevelGame) {
        // The level is the next one already: its reward is the one the win earned.
        PQLevelGameManager::instance()->GetCurrLevelAward(data.PQGameLevel());
    } else {
        // Adds to the current balance: 100 coins become 140.
        data.SetPQCoins(data.PQCoins() + kFreeGameCoins);
    }
    // Saves after either branch, so the reward is in the player data before the buttons go on to
    // the advertisement and the next screen.
    data.SaveData();
}

void PQGameoverPanel::OnHomeBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // PayReward reads the game serial and IsLevelGame as they stand, so it comes before the calls
    // that end this game or start another.
    PayReward();
    PQGameManager::instance()->GameOver();
    GameCoreServices::ShowInterstitialAd();
    Hide();
    // The game screen is told to go before the main screen is told to come up.
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, false);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_MainPanel, true);
}

void PQGameoverPanel::OnNewDealBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    PayReward();
    GameCoreServices::ShowInterstitialAd();
    Hide();
    // Comes last: the reward for the old game is settled and the dialog told to hide before the
    // next game begins.
    PQGameManager::instance()->RePlayGame();
}
