#pragma once
// The game's orchestrator: brings the application up in a fixed order when it is
// created, picks the display language once localisation is ready, owns the game state
// that every input handler consults, and offers the game-flow operations the screens
// call. The game in play is kept safe by the saver (PQGameSaver): every game-flow
// operation tells it whether a game goes on or is over.
//
// Start-up (OnInit, from the creation hook): the loading screen is marked as up, the
// managers initialise in order, then two one-shot timers run: at 3 s the canvas scale is
// read (and an app-open advert offered), at 4 s the loading screen ends and the root
// panel opens.
#include <string>

#include "framework/core/MonoSingleton.h"
#include "game/state/GameState.h"
#include "game/state/GameStatus.h"
#include "platform/core/Handle.h"

namespace eng {
class Canvas;
}

class PQGameManager : public Framework::MonoSingleton<PQGameManager> {
public:
    static constexpr const char* kTypeName = "PQGameManager";
    static constexpr float kScreenRatioDelay = 3.0f;
    static constexpr float kRootPanelDelay = 4.0f;
    static constexpr const char* kRootPanelName = "PQUIPanel";

    // Kept in the state holder below the card core, where the cards and rules read them.
    GameState& currentState = GameStatus::s_State;
    float& m_screenRatio = GameStatus::s_ScreenRatio;

    PQGameManager() { GameStatus::Reset(); }
    ~PQGameManager() override { GameStatus::Reset(); }
    eng::Handle<eng::Canvas> m_MainCanvas;
    std::string initialLocale;

    // The state of the live manager; None when there is none (nothing is in play).
    static GameState CurrentState();
    // Layout units to world units on the board: the live root canvas's scale, or the
    // ratio read at start-up when there is no canvas.
    static float ScreenRatio();

    // Whether creating the manager runs the start-up sequence. Tests of the board switch
    // it off to get a quiet manager that only holds the state.
    static inline bool s_StartUpOnCreate = true;

    void OnInit();
    void GameStart();
    void GamePause();
    void GameContinue();
    void RePlayGame();
    // The same cards dealt again in the same mode (a level with its full budget): the
    // attempt starts over, with an empty undo history.
    void RestartDeal();
    // Lays the saved game out again and plays on from where it was left, with its mode,
    // level, budget, clock and undo history; shows the game screen. False (and nothing
    // changes) when there is no sound saved game.
    bool ContinueSavedGame();
    void GameOver();

    // Where the player goes from a game given up.
    enum class AfterAbandon { NewDeal, SameDeal, Home };
    // Gives the game in play up: an interstitial advert is offered, play goes on as
    // asked, and the game counts as a loss for the draw mode in play, even when no card
    // was moved; the statistics are saved at once so that quitting afterwards keeps it.
    void AbandonGame(AfterAbandon next);
    void SetLanguage(const std::string& code);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void InitManagers();
    void ReadScreenRatio();
    void ShowRootPanel();
    void ApplyStartLanguage();
    void ClearBoard();
    static void CountLoss();

    bool m_StartedUp = false;
    bool m_LanguageChosen = false;
};
