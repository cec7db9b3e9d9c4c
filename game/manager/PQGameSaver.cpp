#include "game/manager/PQGameSaver.h"

#include <fmt/format.h>

#include <cmath>
#include <variant>

#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/manager/SavedGameBoard.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/GameStatus.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;

namespace {

// The announcements after which the board may differ from the saved one.
constexpr int kChangeEvents[] = {PQEventDefine::UpdateUserInfo, PQEventDefine::PQPropNumUpdate,
                                 PQEventDefine::PQClearHistory};

// A level whose budget is spent is lost; it is kept only if more moves are bought.
bool BudgetSpent() { return PQGameConst::IsLevelGame && PlayerInfoData::instance().MaxStep() <= 0; }

}  // namespace

bool PQGameSaver::HasSavedGame() { return PlayerPrefs::HasKey(kKey); }

void PQGameSaver::Awake() {
    MonoSingleton::Awake();
    for (const int id : kChangeEvents) {
        m_Listeners.Listen(id, this, "SavedGame.Changed", [this](const std::any&) { MarkChanged(); });
    }
    m_Listeners.Listen(PQEventDefine::PQGameOverWin, this, "SavedGame.Won", [this](const std::any&) { Forget(); });
    m_Listeners.Listen(PQEventDefine::PQGameOverLose, this, "SavedGame.Lost", [](const std::any&) {
        // The game stays armed: bought moves bring it back and it is saved again.
        PlayerPrefs::DeleteKey(kKey);
        PlayerPrefs::Save();
    });
}

void PQGameSaver::OnDestroy() { m_Listeners.CancelAll(); }

void PQGameSaver::MarkChanged() {
    if (m_Armed) m_Changed = true;
}

void PQGameSaver::Arm(bool changed) {
    m_Armed = true;
    m_Changed = changed;
    m_SavedClock = PlayerInfoData::instance().curGameTime;
}

void PQGameSaver::Forget() {
    m_Armed = false;
    m_Changed = false;
    if (!HasSavedGame()) return;
    PlayerPrefs::DeleteKey(kKey);
    PlayerPrefs::Save();
}

bool PQGameSaver::BoardSettled() {
    const GameState state = GameStatus::State();
    if (state != GameState::GamePlay && state != GameState::Paused) return false;
    if (!PQCardLibraryManager::exists()) return false;
    const PQCardLibraryManager& board = *PQCardLibraryManager::instance();
    if (!board.IsBound() || board.IsDealing() || !board.MovingCards().empty()) return false;
    if (PlayerInfoData::instance().isCardMove) return false;
    return !PQGamePlayer::exists() || !PQGamePlayer::instance()->IsBusy();
}

bool PQGameSaver::ShouldSave() const {
    return m_Armed && (m_Changed || ClockRanOn()) && !BudgetSpent() && BoardSettled();
}

// The clock stands still under the pause dialog and off the table, so this holds only
// while the game is played; a clock set back (another game) counts as run on too.
bool PQGameSaver::ClockRanOn() const {
    return std::abs(PlayerInfoData::instance().curGameTime - m_SavedClock) >= kClockSaveSeconds;
}

void PQGameSaver::Update() {
    if (ShouldSave()) SaveNow();
}

bool PQGameSaver::SaveNow() {
    if (!PQCardLibraryManager::exists() || !PQCardLibraryManager::instance()->IsBound()) return false;
    m_Changed = false;
    m_SavedClock = PlayerInfoData::instance().curGameTime;
    const SavedGame game = SavedGameBoard::Capture();
    // A record the next start would refuse is not written over the last good one.
    if (const std::string problem = game.Problem(); !problem.empty()) {
        eng::Log::Warning("The game in play was not saved: " + problem);
        return false;
    }
    PlayerPrefs::SetString(kKey, game.ToJson());
    return PlayerPrefs::Save();
}

void PQGameSaver::OnApplicationPause(bool paused) {
    // The clock has run on since the last move.
    if (paused && m_Armed && !BudgetSpent() && BoardSettled()) SaveNow();
}

void PQGameSaver::OnApplicationQuit() { OnApplicationPause(true); }

namespace {

// The stored text, or the value of another type written as text (then `error` says so):
// asking the store for a string under a number would log an error of its own.
std::string StoredText(std::string& error) {
    for (const eng::PrefEntry& entry : PlayerPrefs::Store().Entries()) {
        if (entry.key != PQGameSaver::kKey) continue;
        if (const auto* text = std::get_if<std::string>(&entry.value)) return *text;
        error = std::string("stored as ") + eng::PrefTypeName(entry.Type()) + ", not as text";
        return std::visit([](const auto& value) { return fmt::format("{}", value); }, entry.value);
    }
    return {};
}

}  // namespace

std::optional<SavedGame> PQGameSaver::SavedGameToContinue() {
    if (!HasSavedGame()) return std::nullopt;
    std::string error;
    const std::string text = StoredText(error);
    if (!error.empty()) {
        MoveAside(text, error);
        return std::nullopt;
    }
    std::optional<SavedGame> game = SavedGame::FromJson(text, error);
    if (!game) MoveAside(text, error);
    return game;
}

void PQGameSaver::MoveAside(const std::string& text, const std::string& reason) {
    eng::Log::Error("The saved game cannot be continued (" + reason + "); it is kept as " + kBrokenKey);
    PlayerPrefs::SetString(kBrokenKey, text);
    PlayerPrefs::DeleteKey(kKey);
    PlayerPrefs::Save();
}
