// PQGamePanel: creation, show, read-outs, the clock and the stock. The end-of-game
// flows are in PQGamePanelEnd.cpp.
#include "screens/game/PQGamePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "ads/GoogleAdMobManager.h"
#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardMotion.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "game/rules/KlondikeRules.h"
#include "game/rules/PQGamePlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/localization/LocalizedText.h"
#include "platform/resources/Resources.h"
#include "platform/scene/FieldReader.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Text.h"
#include "progress/levels/PQLevelGameManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/skins/PQCardSkinManager.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::BaseUI;
using Framework::EventSystem;

namespace {

// The frame after the clock's second turns comes this much later, so that it never
// lands a hair before the turn and finds nothing to show.
constexpr float kClockWakeSlack = 0.002f;
// The clock counts at most PlayerInfoData::kLongestClockFrame of one frame (time in the
// background does not count): the loop sleeps well under that between its frames.
constexpr float kClockLongestSleep = PlayerInfoData::kLongestClockFrame - 0.2f;

void SetScale(eng::GameObject* object, float scale) {
    if (!object) return;
    eng::TweenManager::Instance().KillTweensOf(object);
    object->SetLocalScale({scale, scale});
}

eng::GameObject* ObjectOf(const eng::Component* component) { return component ? component->gameObject() : nullptr; }

}  // namespace

std::string PQGamePanel::FormatClock(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(std::floor(seconds)) : 0;
    return fmt::format("{:02d}:{:02d}", whole / 60, whole % 60);
}

std::string PQGamePanel::FormatLevelStrip(const std::string& text, int stepsLeft) {
    const std::string steps = std::to_string(stepsLeft);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(kStepsPlaceholder, from)) != std::string::npos; from = at + 2) {
        out.append(text, from, at - from).append(steps);
    }
    return out.append(text, from, std::string::npos);
}

void PQGamePanel::ReadFields(eng::FieldReader& fields) {
    fields.Read("m_DeckIcon", m_DeckIcon);
    fields.Read("m_GameBackGroundList", m_GameBackGroundList);
    fields.Read("m_ParticleMatIconList", m_ParticleMatIconList);
    fields.Read("m_TopParticleIconList", m_TopParticleIconList);
}

// --- creation -------------------------------------------------------------------------

void PQGamePanel::OnAwake() {
    BaseUI::OnAwake();
    BindWidgets();
    RecordWinSlots();
    BindBoard();
    RegisterEvents();
}

void PQGamePanel::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    m_GamePauseBtn = widgets.Click("m_GamePauseBtn", this, [this] { OnPauseBtn(); });
    m_DeckCardBtn = widgets.Click("m_DeckCardBtn", this, [this] { OnDeckCardBtn(); });
    m_GameMenuBtn = widgets.Click("m_GameMenuBtn", this, [this] { OnMenuBtn(); });
    m_AutoCompleteBtn = widgets.Click("m_AutoCompleteBtn", this, [this] { OnAutoCompleteBtn(); });
    m_DeckImage = widgets.Get<eng::Image>("m_DeckImage");
    m_MoveStepNum = widgets.Get<eng::Text>("m_MoveStepNum");
    m_ScoreText = widgets.Get<eng::Text>("m_ScoreText");
    m_TimerText = widgets.Get<eng::Text>("m_TimerText");
    m_GameTopMessage = widgets.Object("m_GameTopMessage");
    m_LevelGameTopMessage = widgets.Object("m_LevelGameTopMessage");
    m_LevelGameTopText = widgets.Get<eng::Text>("m_LevelGameTopText");
    m_HintIcon = widgets.Object("m_HintIcon");
    m_WinAniObj = widgets.Object("m_WinAniObj");
    m_GameoverAnimationObj = widgets.Object("m_GameoverAnimationObj");
    m_GameBackGround = widgets.Get<eng::Image>("m_GameBackGround");
    m_ParticleObj = widgets.Object("m_ParticleObj");
    if (eng::GameObject* particles = m_ParticleObj.Get()) m_ParticleMat = particles->GetComponent<eng::ParticleEmitter>();
    m_TopParticleSystem = widgets.Get<eng::ParticleEmitter>("m_TopParticleSystem");
}

void PQGamePanel::RecordWinSlots() {
    m_WinAniPosList.clear();
    eng::GameObject* root = m_WinAniObj.Get();
    if (!root) return;
    for (const auto& slot : root->children()) m_WinAniPosList.push_back(slot->localPosition());
}

void PQGamePanel::BindBoard() {
    PQCardLibraryManager::instance()->BindBoardUnder(gameObject());
    PQGamePlayer* player = PQGamePlayer::instance();
    player->m_TopParticleSystem = m_TopParticleSystem;
    player->m_TopParticleSystemIconList.clear();
    for (const std::string& path : m_TopParticleIconList) {
        player->m_TopParticleSystemIconList.push_back(eng::Resources::LoadTexture(path));
    }
}

namespace {

// What the screen listens to, from its creation until its destruction.
struct Subscription {
    int id;
    const char* name;
    void (PQGamePanel::*method)();
};

constexpr Subscription kSubscriptions[] = {
    {PQEventDefine::WinningGame, "WinningGame", &PQGamePanel::OnWinningGame},
    {PQEventDefine::PQGameOverWin, "GameOverWin", &PQGamePanel::RunWinSequence},
    {PQEventDefine::UpdateUserInfo, "UpdateUserInfo", &PQGamePanel::RefreshReadOuts},
    {PQEventDefine::PQRePlayGame, "RePlayGame", &PQGamePanel::Initialise},
    {PQEventDefine::PQHighlightHint, "HighlightHint", &PQGamePanel::OnNoHint},
    {PQEventDefine::PQGameOverLose, "GameOverLose", &PQGamePanel::OnLevelLose},
    {PQEventDefine::PQUpdateLanguageEvent, "UpdateLanguage", &PQGamePanel::RefreshLanguage},
};

}  // namespace

void PQGamePanel::RegisterEvents() {
    for (const Subscription& entry : kSubscriptions) {
        const auto method = entry.method;
        m_Listeners.Listen(entry.id, this, entry.name, [this, method](const std::any&) { (this->*method)(); });
    }
}

void PQGamePanel::OnDestroy() {
    m_Listeners.CancelAll();
    iscardmoving = false;
}

// --- show and initialise --------------------------------------------------------------

void PQGamePanel::OnShow(const std::any& param) {
    BaseUI::OnShow(param);
    iscardmoving = false;
    PlayerInfoData::instance().playtimes += 1;
    ReadLevelTemplate();
    // The game is started right after its screen shows; a banner asked for before then
    // would be judged as one for the menus.
    StartRoutine(ShowBannerOnceStarted());
    Initialise();
}

eng::Routine PQGamePanel::ShowBannerOnceStarted() {
    co_await eng::NextFrame{};
    GoogleAdMobManager::Instance()->ShowBannerView(false);
}

void PQGamePanel::ReadLevelTemplate() {
    eng::Text* label = m_LevelGameTopText.Get();
    if (!label) return;
    // The label's own binding gives the template afresh, even when the label already
    // shows a filled-in strip.
    if (auto* binding = label->gameObject()->GetComponent<eng::LocalizedText>()) binding->Refresh();
    m_TempLate = label->text();
}

void PQGamePanel::Initialise() {
    ++m_WinSerial;
    PlayerInfoData& info = PlayerInfoData::instance();
    info.gameiswin = false;
    ShowDeckBack();
    if (eng::Text* moves = m_MoveStepNum.Get()) moves->SetText(std::to_string(info.m_MoveStep));
    if (eng::Text* score = m_ScoreText.Get()) score->SetText(std::to_string(info.m_GameScore));
    SetScale(ObjectOf(m_AutoCompleteBtn.Get()), 0);
    ShowModeStrip();
    ApplyTheme();
    ResetWinAnimation();
}

void PQGamePanel::ShowModeStrip() {
    const bool level = PQGameConst::IsLevelGame;
    SetScale(m_LevelGameTopMessage.Get(), level ? 1.0f : 0.0f);
    SetScale(m_GameTopMessage.Get(), level ? 0.0f : 1.0f);
    if (!level) return;
    const int current = PQLocalDataManager::instance().PQGameLevel();
    if (const PQLevelJson* record = PQLevelGameManager::instance()->GetLevelJsonData(current)) {
        PlayerInfoData::instance().SetMaxStep(record->PassStep);
    } else {
        // A level the table lacks (damaged content): the strip still shows a number,
        // not its template.
        RefreshReadOuts();
    }
}

void PQGamePanel::ApplyTheme() {
    const int background = PQGameConst::PQBackGroundIconIndex;
    if (eng::Image* table = m_GameBackGround.Get();
        table && background >= 0 && background < static_cast<int>(m_GameBackGroundList.size())) {
        table->SetSpritePath(m_GameBackGroundList[static_cast<std::size_t>(background)]);
    }
    eng::GameObject* particles = m_ParticleObj.Get();
    if (!particles) return;
    const int theme = PQGameConst::PQThemeParticleIconIndex;
    if (theme < 0) {
        if (particles->activeSelf()) particles->SetActive(false);
        return;
    }
    if (!particles->activeSelf()) particles->SetActive(true);
    eng::ParticleEmitter* emitter = m_ParticleMat.Get();
    if (emitter && theme < static_cast<int>(m_ParticleMatIconList.size())) {
        emitter->SetTexturePath(m_ParticleMatIconList[static_cast<std::size_t>(theme)]);
    }
}

void PQGamePanel::ResetWinAnimation() {
    eng::GameObject* root = m_WinAniObj.Get();
    if (!root) return;
    for (const auto& slot : root->children()) {
        eng::TweenManager::Instance().KillTweensOf(slot.get());
        for (const auto& card : slot->children()) eng::Destroy(card.get());
    }
    root->SetActive(false);
}

// --- read-outs and the clock ----------------------------------------------------------

void PQGamePanel::RefreshReadOuts() {
    const PlayerInfoData& info = PlayerInfoData::instance();
    if (PQGameConst::IsLevelGame) {
        if (eng::Text* strip = m_LevelGameTopText.Get()) strip->SetText(FormatLevelStrip(m_TempLate, info.m_MaxStep));
        return;
    }
    if (eng::Text* score = m_ScoreText.Get()) score->SetText(std::to_string(info.m_GameScore));
    if (eng::Text* moves = m_MoveStepNum.Get()) moves->SetText(std::to_string(info.m_MoveStep));
}

void PQGamePanel::RefreshLanguage() {
    ReadLevelTemplate();
    if (eng::Text* strip = m_LevelGameTopText.Get()) {
        strip->SetText(FormatLevelStrip(m_TempLate, PlayerInfoData::instance().m_MaxStep));
    }
}

void PQGamePanel::Update() {
    PQCardLibraryManager* board = PQCardLibraryManager::instance();
    if (board->deck.empty()) {
        if (eng::Image* stock = m_DeckImage.Get(); stock && stock->spritePath() != m_DeckIcon) {
            stock->SetSpritePath(m_DeckIcon);
        }
    }
    if (PQGameManager::CurrentState() != GameState::GamePlay) return;
    PlayerInfoData& info = PlayerInfoData::instance();
    info.AdvanceClock(eng::Time::deltaTime());
    if (eng::Text* clock = m_TimerText.Get()) clock->SetText(FormatClock(info.curGameTime));
    // The read-out turns on the whole second: the window's loop may sleep until then, but
    // never so long that the clock leaves part of the sleep uncounted.
    const float toTurn = 1.0f - std::fmod(info.curGameTime, 1.0f) + kClockWakeSlack;
    WakeWithin(std::min(toTurn, kClockLongestSleep));
}

// --- the stock ------------------------------------------------------------------------

void PQGamePanel::ShowDeckBack() {
    eng::Image* stock = m_DeckImage.Get();
    if (!stock) return;
    if (eng::TexturePtr back = PQCardSkinManager::instance()->GetCardBackIcon(PQGameConst::CardBackSkinIndex)) {
        stock->SetSprite(back);
    }
}

void PQGamePanel::OnDeckCardBtn() {
    if (PQGameManager::CurrentState() == GameState::GameWin) return;
    if (!KlondikeRules::TakesMoves(PQGameConst::IsLevelGame, PlayerInfoData::instance().MaxStep())) return;
    PQCardLibraryManager* board = PQCardLibraryManager::instance();
    // A tap while the last draw still moves lands that draw at once and draws again:
    // draws still follow one another, and no quick tap is lost.
    if (iscardmoving) {
        for (CardBase* card : board->WasteCards()) CardMotion::Complete(card->gameObject());
        iscardmoving = false;
    }
    if (board->deck.empty()) {
        // The library refuses while the deal is still being laid out: nothing turned
        // over, so nothing is counted.
        if (!board->RestackTopDeck()) return;
        ShowDeckBack();
    } else {
        const bool drawn = PQGameConst::Is3CardMode ? board->DealThreeFromDeck() : board->DealFromDeck();
        if (!drawn) return;
        iscardmoving = true;
        GameCoreServices::PlaySound(PQGameDefine::btnclick);
        StartRoutine(UnlockStockLater(++m_StockDraws));
    }
    CountStockTap();
}

eng::Routine PQGamePanel::UnlockStockLater(int draw) {
    co_await eng::WaitSeconds{kStockLockSeconds};
    // A later draw keeps its own lock.
    if (draw == m_StockDraws) iscardmoving = false;
}

void PQGamePanel::CountStockTap() {
    PlayerInfoData& info = PlayerInfoData::instance();
    const MoveCount count = KlondikeRules::Count(MoveKind::StockTap, PQGameConst::IsLevelGame);
    if (count.steps > 0) info.SetMaxStep(info.MaxStep() - count.steps);
    if (count.moves > 0) info.SetMoveStep(info.MoveStep() + count.moves);
}

// --- buttons and small reactions ------------------------------------------------------

void PQGamePanel::OnPauseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // Once the board is being finished there is no game left to pause: pausing then
    // would let the clock run again after the dialog closes.
    if (PQGameManager::CurrentState() == GameState::GameWin) return;
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_PausePanel, true);
    PQGameManager::instance()->GamePause();
}

void PQGamePanel::OnMenuBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    if (PQGameManager::CurrentState() == GameState::GameWin) return;
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GameMenuPanel, true);
    PQGameManager::instance()->GamePause();
}

namespace {

// The collect only finishes a board whose every tableau card already shows its face;
// on any other board it would pull cards out from under face-down ones.
bool BoardIsFinished() {
    const PQCardLibraryManager* board = PQCardLibraryManager::instance();
    if (!board || !board->IsBound()) return false;
    for (int i = 0; i < PQCardLibraryManager::kColumns; ++i) {
        for (const CardBase* card : board->ColumnCards(i)) {
            if (!card->faceUp) return false;
        }
    }
    return true;
}

}  // namespace

void PQGamePanel::OnAutoCompleteBtn() {
    if (!BoardIsFinished()) {
        eng::Log::Warning("The auto-complete button was pressed on an unfinished board; nothing collected");
        return;
    }
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    PQGameManager::instance()->currentState = GameState::GameWin;
    EventSystem::Broadcast(PQEventDefine::AutoCollectCard);
    if (eng::GameObject* button = ObjectOf(m_AutoCompleteBtn.Get())) {
        eng::TweenManager::Instance().KillTweensOf(button);
        eng::Tweens::Scale(button, 0.0f, kAutoCompleteHideSeconds);
    }
}

void PQGamePanel::OnWinningGame() {
    PlayerInfoData::instance().gameiswin = true;
    eng::GameObject* button = ObjectOf(m_AutoCompleteBtn.Get());
    if (!button) return;
    SetScale(button, 0);
    eng::Tweens::Scale(button, 1.0f, kAutoCompleteShowSeconds);
}

void PQGamePanel::OnNoHint() {
    eng::GameObject* icon = m_HintIcon.Get();
    if (!icon) return;
    icon->SetActive(true);
    eng::Handle<eng::GameObject> shown(icon);
    Invoke([shown] {
        if (eng::GameObject* hint = shown.Get()) hint->SetActive(false);
    }, kHintIconSeconds);
}
