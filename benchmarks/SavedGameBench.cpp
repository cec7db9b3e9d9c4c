// The cost of one save of the game in play, on the real game: the start-up scene up to
// the menu, a new game dealt on the game screen, the waste holding twelve cards and the
// undo history 200 entries long (a long game). One save reads the board into the
// record, checks it, writes it as JSON and flushes the preference store in one
// transaction.
//
//   record  the record alone: read, check, JSON text (no store);
//   save    everything, flushed to a store in the temporary folder (each flush is
//           synced, so the wall time is the disk's; the CPU time is the game's).
//
// The budget is 1 ms of CPU per save.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "benchmarks/ScreenWorld.h"
#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardMotion.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/manager/PQGameManager.h"
#include "game/manager/PQGameSaver.h"
#include "game/manager/SavedGameBoard.h"
#include "game/props/UndoProp.h"
#include "game/rules/PQGamePlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/setup/BuiltinComponents.h"
#include "progress/tables/StaticDataProcess.h"

namespace {

constexpr int kWasteCards = 12;
constexpr int kHistoryEntries = 200;

void Frames(int count) {
    for (int i = 0; i < count; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
}

class SaveWorld {
public:
    explicit SaveWorld(bool onDisk) {
        eng::Log::SetEcho(false);
        SDL_Init(SDL_INIT_EVENTS);
        IMG_Init(IMG_INIT_PNG);
        GameScene::ResetWorld();
        benchworld::PrepareGame(1080, 2340);
        if (onDisk) OpenStoreOnDisk();
        if (!onDisk) eng::PlayerPrefs::Store().OpenInMemory();
        benchworld::BuildGame();
        Frames(6 * 60);
        StartLongGame();
    }
    ~SaveWorld() {
        GameScene::ResetWorld();
        eng::PlayerPrefs::Close();
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    SaveWorld(const SaveWorld&) = delete;
    SaveWorld& operator=(const SaveWorld&) = delete;

    bool ok() const { return ok_; }

private:
    void OpenStoreOnDisk() {
        std::string pattern = (std::filesystem::temp_directory_path() / "savebench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        dir_ = pattern;
        if (!eng::PlayerPrefs::Open(dir_)) dir_.clear();
    }

    void StartLongGame() {
        Framework::EventSystem::Broadcast(PQUIEventDefine::PQ_UI_MainPanel, false);
        Framework::EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, true);
        PQGameManager::instance()->GameStart();
        Frames(4 * 60);
        PQCardLibraryManager* board = PQCardLibraryManager::instance();
        for (int i = 0; i < kWasteCards; ++i) {
            board->DealFromDeck();
            Frames(30);
        }
        auto* undo = dynamic_cast<UndoProp*>(PQGamePlayer::instance()->m_UndoProp.Get());
        const std::vector<CardBase*> cards = board->GetFaceUpCardsFromBottom();
        if (!undo || cards.empty()) return;
        std::vector<CardState> history;
        for (int i = 0; i < kHistoryEntries; ++i) {
            CardState entry;
            entry.Card = cards[static_cast<std::size_t>(i) % cards.size()];
            entry.OriginalParent = board->ColumnSlot(i % PQCardLibraryManager::kColumns);
            entry.HadBeforeCard = i % 2 == 0;
            history.push_back(entry);
        }
        undo->RestoreHistory(std::move(history));
        ok_ = PQGameSaver::BoardSettled() && SavedGameBoard::Capture().Problem().empty();
    }

    std::filesystem::path dir_;
    bool ok_ = false;
};

void BM_SavedGameRecord(benchmark::State& state) {
    SaveWorld world(false);
    if (!world.ok()) {
        state.SkipWithError("the game did not come up");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const SavedGame game = SavedGameBoard::Capture();
        if (!game.Problem().empty()) state.SkipWithError("the record is not sound");
        const std::string text = game.ToJson();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SavedGameSave(benchmark::State& state) {
    SaveWorld world(true);
    if (!world.ok()) {
        state.SkipWithError("the game did not come up");
        return;
    }
    PQGameSaver* saver = PQGameSaver::instance();
    for (auto _ : state) {
        if (!saver->SaveNow()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}

BENCHMARK(BM_SavedGameRecord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SavedGameSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
