#pragma once
// The screen a game of solitaire is played on. It frames the board that the card core
// draws (stock, waste fan, four foundations, seven columns, the card move layer), shows
// the move, score and time read-outs (or, in a level game, the moves left), and carries
// the pause and menu buttons, the auto-complete button, the themed table and particle
// effect, and the win animation in which the finished foundations fly round the screen.
//
// Stock taps draw one card (three in draw-three mode) or turn the waste back over;
// every tap counts as a move, or spends one move of a level's budget. A draw locks the
// stock for 0.32 s so that a double tap draws once.
//
// The clock runs only while the game is in play. A win records the statistics, the task
// period's win and score and (in a level game) the next level at once, and opens the
// game-over dialog 5 s later; running out of moves in a level counts a
// loss and offers extra moves once the move that spent the last one has landed (a
// move that finishes the board wins instead).
//
// Listens from its creation until its destruction; the card core's board is bound to
// this screen's slots at creation.
#include <any>
#include <string>
#include <vector>

#include "framework/events/EventListeners.h"
#include "framework/ui/BaseUI.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Routine.h"

namespace eng {
class Button;
class Image;
class ParticleEmitter;
class Text;
}  // namespace eng

class PQGamePanel : public eng::ComponentOf<PQGamePanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQGamePanel";
    static constexpr float kStockLockSeconds = 0.32f;
    static constexpr float kGameOverDialogDelay = 5.0f;
    static constexpr float kWinPathSeconds = 50.0f;
    static constexpr int kWinPathResolution = 10;
    static constexpr float kCardToSlotSeconds = 0.1f;
    static constexpr float kCardFlightGap = 0.02f;
    static constexpr float kFoundationFlightGap = 0.04f;
    static constexpr float kHintIconSeconds = 0.5f;
    static constexpr float kAutoCompleteShowSeconds = 0.03f;
    static constexpr float kAutoCompleteHideSeconds = 0.1f;
    static constexpr const char* kStepsPlaceholder = "%0";

    // --- widgets ---
    eng::Handle<eng::Button> m_GamePauseBtn;
    eng::Handle<eng::Button> m_DeckCardBtn;
    eng::Handle<eng::Button> m_GameMenuBtn;
    eng::Handle<eng::Button> m_AutoCompleteBtn;
    eng::Handle<eng::Image> m_DeckImage;
    std::string m_DeckIcon = "Skin/CardBack/empty";  // the picture of an empty stock
    eng::Handle<eng::Text> m_MoveStepNum;
    eng::Handle<eng::Text> m_ScoreText;
    eng::Handle<eng::Text> m_TimerText;
    eng::Handle<eng::GameObject> m_GameTopMessage;
    eng::Handle<eng::GameObject> m_LevelGameTopMessage;
    eng::Handle<eng::Text> m_LevelGameTopText;
    eng::Handle<eng::GameObject> m_HintIcon;
    eng::Handle<eng::GameObject> m_WinAniObj;
    eng::Handle<eng::GameObject> m_GameoverAnimationObj;
    eng::Handle<eng::Image> m_GameBackGround;
    std::vector<std::string> m_GameBackGroundList;  // one picture per background theme
    eng::Handle<eng::GameObject> m_ParticleObj;
    // The emitter of m_ParticleObj: its picture is the particle theme's texture.
    eng::Handle<eng::ParticleEmitter> m_ParticleMat;
    std::vector<std::string> m_ParticleMatIconList;  // one texture per particle theme
    // The burst played where a card lands on a foundation, and its picture per suit in
    // the move controller's order (spades, hearts, clubs, diamonds).
    eng::Handle<eng::ParticleEmitter> m_TopParticleSystem;
    std::vector<std::string> m_TopParticleIconList;

    // --- own state ---
    std::string m_TempLate;                 // the level strip's text, with "%0" for the moves left
    std::vector<eng::Vec2> m_WinAniPosList;  // where each win-animation slot starts
    bool iscardmoving = false;               // a stock draw is animating
    int m_StockDraws = 0;                    // draws so far; each unlocks only itself

    // "MM:SS"; minutes are not capped, so 100 minutes shows "100:00".
    static std::string FormatClock(float seconds);
    // The template with every "%0" replaced by the moves left.
    static std::string FormatLevelStrip(const std::string& text, int stepsLeft);

    // The stock button's action.
    void OnDeckCardBtn();
    // Back to the start of a game: on show and when the game is dealt again.
    void Initialise();
    void RefreshReadOuts();
    void RefreshLanguage();
    // Reactions to the game's events.
    void OnWinningGame();
    void RunWinSequence();
    void OnLevelLose();
    void OnNoHint();

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    // Shown for every deal: its pictures stay loaded between games.
    bool KeepsPicturesWhenHidden() const override { return true; }
    void Update() override;
    void OnDestroy() override;
    void ReadFields(eng::FieldReader& fields) override;

private:
    void BindWidgets();
    void BindBoard();
    void RecordWinSlots();
    void RegisterEvents();
    void ReadLevelTemplate();
    void ShowModeStrip();
    void ApplyTheme();
    void ResetWinAnimation();
    void OnPauseBtn();
    void OnMenuBtn();
    void OnAutoCompleteBtn();
    void ShowDeckBack();
    void CountStockTap();
    void StartWinAnimation();
    void RecordTaskCounters();
    void RecordWinStatistics();
    void BankWin();
    void OpenGameOverDialog(int winSerial);
    eng::Routine UnlockStockLater(int draw);
    eng::Routine ShowBannerOnceStarted();
    eng::Routine FlyFoundationsToSlots();
    eng::Routine LoseLevelOnceSettled(int gameSerial);
    // No card flies, is dragged, is drawn from the stock or is being dealt.
    bool BoardAtRest() const;

    Framework::EventListeners m_Listeners;
    int m_BankedGame = -1;  // serial of the game whose win was counted for the tasks and the level
    int m_WinSerial = 0;  // moves on at every new game, so a late win timer knows its game is gone
};
