/*
 * Carries the application through start-up and then from one game to the next. Start-up runs once,
 * from Awake into OnInit, while the display language is settled separately through OnEnable. The
 * operations that begin a game share one shape: make the saver forget the old game, set up the
 * board, zero the counters, broadcast to the screens, and arm the saver last. That order matters
 * because the broadcasts would mark an armed saver as changed, and arming notes the game clock as
 * it stands. The state set here lives in GameStatus, where the saver reads it too.
 */
#include "game/manager/PQGameManager.h"

#include <optional>

#include <string>

#include "framework/core/Core.h"
#include "framework/core/Main.h"
#include "framework/events/EventSystem.h"
#include "game/cards/CardIdentity.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/deal/PQGameDifficultyManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/manager/PQGameSaver.h"
#include "game/manager/SavedGameBoard.h"
#include "game/state/GameCoreServices.h"
#include "game/state/PlayerInfoData.h"
#include "game/rules/PQGamePlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/GameObject.h"
#include "progress/levels/PQGradeManager.h"
#include "progress/levels/PQLevelGameManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/sounds/PQSoundManager.h"
#include "progress/settings/PQSettingManager.h"
#include "progress/skins/PQCardSkinManager.h"
#include "progress/tables/StaticDataProcess.h"
#include "progress/tasks/PQTaskManager.h"

using Framework::EventSystem;

GameState PQGameManager::CurrentState() { return GameStatus::State(); }

float PQGameManager::ScreenRatio() { return GameStatus::ScreenRatio(); }

void PQGameManager::Awake() {
    MonoSingleton::Awake();
    if (s_StartUpOnCreate) OnInit();
}

// May run each time the object is enabled, so m_LanguageChosen lets the language be requested once
// only. The flag records the request, not that a language has been applied yet.
void PQGameManager::OnEnable() {
    if (m_LanguageChosen || !s_StartUpOnCreate) return;
    m_LanguageChosen = true;
    GameCoreServices::WhenLocalizationReady(this, [this] { ApplyStartLanguage(); });
}

void PQGameManager::OnDestroy() { GameCoreServices::ReleaseSounds(); }

// --- start-up -------------------------------------------------------------------------

void PQGameManager::OnInit() {
    // OnInit is public as well as called from Awake; a second call would initialise the managers
    // again and start two more timers.
    if (m_StartedUp) return;
    m_StartedUp = true;
    PlayerInfoData::instance().isInLoadingPanel = true;
    currentState = GameState::None;
    GameCoreServices::InitAds();
    GameCoreServices::InitAnalytics();
    Main::instance()->OnInit();  // brings up Core, the resource loader and the sound system
    InitManagers();
    PQGameSaver::instance();
    GameCoreServices::StartOneShot(this, kScreenRatioDelay, [this] { ReadScreenRatio(); });
    GameCoreServices::StartOneShot(this, kRootPanelDelay, [this] { ShowRootPanel(); });
}

void PQGameManager::InitManagers() {
    PQTaskManager::instance().OnInit();
    PQSettingManager::instance().OnInit();
    PQLocalDataManager::instance().LoadData();
    PQCardSkinManager::instance()->OnLoad();
    PQSoundManager::instance()->OnLoadRes();
    PQLevelGameManager::instance()->OnInit();
    PQGameDifficultyManager::instance().OnInit();
    PQGradeManager::instance().OnInit();  // after the player data, which holds the grade
}

// Prefers the canvas already held in m_MainCanvas and falls back to the main one. With neither,
// the scale factor and the ratio keep the values they had.
void PQGameManager::ReadScreenRatio() {
    eng::Canvas* canvas = m_MainCanvas.Get() ? m_MainCanvas.Get() : eng::Canvas::Main();
    if (canvas) {
        m_MainCanvas = canvas;
        PlayerInfoData::instance().canvasLocalScalefact = canvas->scaleFactor();
        m_screenRatio = canvas->gameObject()->localScale().x;
    }
    // The two divisors serve this log line only: a screen 1080 wide and 1950 high logs width 1 and
    // height 0.75.
    eng::Log::Info("======m_screenRatio:   " + std::to_string(m_screenRatio) +
                   "   Screen.height:" + std::to_string(eng::Screen::height() / 2600.0f) +
                   "Screen.width:" + std::to_string(eng::Screen::width() / 1080.0f));
    // The interstitial is the fallback when the app-open advert reports false; the logged text
    // says that the app-open advert was not loaded.
    if (!GameCoreServices::ShowAppOpenAd()) {
        eng::Log::Info("开屏未加载，显示插页");
        GameCoreServices::ShowInterstitialAd();
    }
}

void PQGameManager::ShowRootPanel() {
    // Cleared before the panel opens, so that code run by the opening already finds loading
    // finished.
    PlayerInfoData::instance().isInLoadingPanel = false;
    GameCoreServices::OpenPanel(kRootPanelName);
}

void PQGameManager::ApplyStartLanguage() {
    // Remembers the locale selected before SetLanguage changes it, even when IsUseEn forces
    // English.
    initialLocale = GameCoreServices::SelectedLocaleCode();
    SetLanguage(PQGameConst::IsUseEn ? "en" : initialLocale);
}

// Codes must match exactly: with "en" and "de" available, "de-AT" matches neither, so English is
// selected and a warning is logged.
void PQGameManager::SetLanguage(const std::string& code) {
    for (const std::string& available : GameCoreServices::AvailableLocaleCodes()) {
        if (available == code) {
            GameCoreServices::SelectLocale(code);
            return;
        }
    }
    GameCoreServices::SelectLocale("en");
    eng::Log::Warning("Locale with code " + code + " not found!");
}

// --- game flow ------------------------------------------------------------------------

void PQGameManager::GameStart() {
    // Disarms the saver first, so the broadcasts below cannot mark the previous game as changed.
    PQGameSaver::instance()->Forget();
    currentState = GameState::GameStart;
    PQCardLibraryManager::instance()->OnInit();
    PQGamePlayer::instance()->OnAwake();
    PlayerInfoData::instance().InitData();
    EventSystem::Broadcast(PQEventDefine::PQClearHistory);
    PQGameConst::IsJoker = false;
    StaticDataProcess::instance().IsUseUndo = false;
    if (StaticDataProcess::instance()._StaticJsonData.IsFirstOpen) {
        GameCoreServices::RaisePanel(PQUIEventDefine::PQ_UI_GameplayPanel, true);
    }
    // Comes after InitData so that the saver notes a clock of 0. Passing true has the fresh deal
    // saved at the first settled frame, before any move.
    PQGameSaver::instance()->Arm(true);
}

void PQGameManager::GamePause() { currentState = GameState::Paused; }

void PQGameManager::GameContinue() {
    // Only Paused leads back to GamePlay; a call after GameOver, for example, changes nothing.
    if (currentState == GameState::Paused) currentState = GameState::GamePlay;
}

// Counts no loss itself; AbandonGame does that for a game given up.
void PQGameManager::RePlayGame() {
    PQGameSaver::instance()->Forget();
    PQGameConst::IsJoker = false;
    StaticDataProcess::instance().IsUseUndo = false;
    ClearBoard();
    PQCardLibraryManager::instance()->OnInit();
    PlayerInfoData::instance().InitData();
    EventSystem::Broadcast(PQEventDefine::PQRePlayGame);
    PQGameSaver::instance()->Arm(true);
}

void PQGameManager::RestartDeal() {
    PQCardLibraryManager* board = PQCardLibraryManager::instance();
    // A copy, not a reference: the order must outlast whatever clearing and dealing do to the
    // board's own list.
    const std::vector<std::string> dealt = board->m_CardOrderList;
    // Without a full deck on record there is nothing to repeat. RePlayGame forgets and arms the
    // saver itself, hence the early return.
    if (dealt.size() != static_cast<std::size_t>(CardIdentity::kDeckSize)) {
        eng::Log::Warning("No deal to restart; a new one is dealt");
        RePlayGame();
        return;
    }
    PQGameSaver::instance()->Forget();
    PQGameConst::IsJoker = false;
    StaticDataProcess::instance().IsUseUndo = false;
    ClearBoard();
    board->DealAgain(dealt);
    PlayerInfoData::instance().InitData();
    // The game screen starts over (a level with its full budget) and the history empties.
    EventSystem::Broadcast(PQEventDefine::PQRePlayGame);
    PQGameSaver::instance()->Arm(true);
}

bool PQGameManager::ContinueSavedGame() {
    PQGameSaver* saver = PQGameSaver::instance();
    const std::optional<SavedGame> game = saver->SavedGameToContinue();
    if (!game) return false;
    // The mode is set before the game screen is raised and the cards are laid out, so both work
    // with the saved game's mode.
    PQGameConst::IsLevelGame = game->levelGame;
    PQGameConst::Is3CardMode = game->drawThree;
    // A differing level is only logged: a game saved at level 4 is still continued when the map
    // stands at level 5.
    if (game->levelGame && game->level != PQLocalDataManager::instance().PQGameLevel()) {
        eng::Log::Warning("The saved level game was level " + std::to_string(game->level) + "; the map is at level " +
                          std::to_string(PQLocalDataManager::instance().PQGameLevel()));
    }
    GameCoreServices::RaisePanel(PQUIEventDefine::PQ_UI_MainPanel, false);
    GameCoreServices::RaisePanel(PQUIEventDefine::PQ_UI_GamePanel, true);
    // GameStart holds until the layout is done. BoardSettled accepts only GamePlay and Paused, so
    // a half-laid board cannot be saved over the good record.
    currentState = GameState::GameStart;
    ClearBoard();
    PQGamePlayer::instance()->OnAwake();
    // Must precede LayOut: it zeroes the clock, moves and score, which would wipe out restored
    // values.
    PlayerInfoData::instance().InitData();
    EventSystem::Broadcast(PQEventDefine::PQClearHistory);
    SavedGameBoard::LayOut(*game);
    currentState = GameState::GamePlay;
    // A board whose every tableau card shows its face offers auto-complete again.
    PQCardLibraryManager::instance()->CheckAllBottomCardsFaceUp();
    // The stored record already describes this board, so false drops any change marked by the
    // broadcasts above. The next save waits for a move or for the clock to run on.
    saver->Arm(false);
    return true;
}

void PQGameManager::GameOver() {
    PQGameSaver::instance()->Forget();
    currentState = GameState::GameOver;
    PQGamePlayer::instance()->OnClear();
    ClearBoard();
}

// Only Home goes through GameOver and swaps the screens; the other two choices begin the next game
// at once and arm the saver for it.
void PQGameManager::AbandonGame(AfterAbandon next) {
    GameCoreServices::ShowInterstitialAd();
    switch (next) {
        case AfterAbandon::NewDeal: RePlayGame(); break;
        case AfterAbandon::SameDeal: RestartDeal(); break;
        case AfterAbandon::Home:
            GameOver();
            GameCoreServices::RaisePanel(PQUIEventDefine::PQ_UI_GamePanel, false);
            GameCoreServices::RaisePanel(PQUIEventDefine::PQ_UI_MainPanel, true);
            break;
    }
    // Stands after the switch so that each choice adds exactly one loss, even when RestartDeal
    // falls back to RePlayGame.
    CountLoss();
}

void PQGameManager::CountLoss() {
    StaticDataProcess& stats = StaticDataProcess::instance();
    if (PQGameConst::Is3CardMode) {
        stats.SetThreeCardLossesNum(stats.ThreeCardLossesNum() + 1);
    } else {
        stats.SetLossesNum(stats.LossesNum() + 1);
    }
    stats.SaveData();
}

void PQGameManager::ClearBoard() {
    // Moves in flight belong to the old board: they are forgotten with it.
    if (PQGamePlayer::exists()) PQGamePlayer::instance()->ResetMoveState();
    // Cleared after the move state is reset, so that no pending move is left holding on to a card
    // of the old board.
    PQCardLibraryManager::instance()->ClearAllCards();
}
