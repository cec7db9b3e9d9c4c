// What a frame of the real game costs on the headless engine at 1080x2340: the update
// (one fixed frame of the engine) and the drawing of the whole scene on the off-screen
// software renderer, drawn every frame, during the two busiest moments of a game:
//   deal  the cards flying out to the columns right after a new game starts;
//   win   the 52 cards flying from the finished foundations round the oval of win slots.
// The drawing is measured three ways (the benchmark's argument `draw`):
//   0  SDL's software renderer (the window's when there is no GPU) clears and draws
//      the whole scene every frame;
//   1  the pixman back end of the headless game does the same;
//   2  the pixman back end keeps the last frame and draws again only where something
//      changed, when anything did, as the headless game does.
// Times are the process's CPU time per frame; the counters give the medians (update,
// render and both), the 90th percentile and the frame rate the median allows. The
// budget is 2 ms of CPU a frame for both together; a summary line at the end says
// whether the medians keep to it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "benchmarks/ScreenWorld.h"
#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardMotion.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/deal/PQGameDifficultyManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "game/rules/PQGamePlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/InputQueue.h"
#include "platform/device/Random.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/PixmanTarget.h"
#include "platform/render/RetainedFrame.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/setup/BuiltinComponents.h"
#include "platform/setup/SdlBackends.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/settings/PQSettingManager.h"
#include "progress/tables/StaticDataProcess.h"
#include "progress/tasks/PQTaskManager.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;
constexpr double kBudgetMs = 2.0;
constexpr float kMenuUpSeconds = 5.5f;      // the loading screen has gone and the menu is up
constexpr int kLongestDealFrames = 4 * 60;  // a deal that has not settled by then is cut off
// The game-over dialog opens 5 s after the win; the frames before it show the flight.
constexpr int kWinFrames = static_cast<int>(4.5f * 60);
constexpr eng::Color kClearColor{0, 0, 0, 1};

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void Frames(int count) {
    for (int i = 0; i < count; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
}

struct FrameCost {
    double updateMs;
    double renderMs;
};

// The game as the headless application runs it: its content, an in-memory preference
// store, the real start-up scene brought as far as the menu, and an off-screen target.
class GameWorld {
public:
    enum class Drawing { SdlFull = 0, PixmanFull = 1, PixmanRetained = 2 };

    explicit GameWorld(Drawing drawing) : sdl_(kWidth, kHeight), pixman_(kWidth, kHeight), drawing_(drawing) {
        eng::Log::SetEcho(false);
        if (!started_) {
            started_ = true;
            SDL_Init(SDL_INIT_EVENTS);
            IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        }
        Clear();
        benchworld::PrepareGame(kWidth, kHeight);
        eng::PlayerPrefs::Store().OpenInMemory();
        benchworld::BuildGame();
        Frames(static_cast<int>(kMenuUpSeconds * 60));
    }
    ~GameWorld() { Clear(); }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    bool ok() const { return sdl_.ok() && pixman_.ok(); }

    // As the home screen's new-game button does it: the menu goes, the game screen comes
    // and a fresh deal starts. Later deals start on a cleared board.
    void StartNewGame() {
        if (PQCardLibraryManager::exists()) PQCardLibraryManager::instance()->ClearAllCards();
        PQGameConst::IsLevelGame = false;
        Framework::EventSystem::Broadcast(PQUIEventDefine::PQ_UI_MainPanel, false);
        Framework::EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, true);
        PQGameManager::instance()->GameStart();
    }

    static bool DealSettled() {
        return !PQGamePlayer::instance()->IsBusy() && CardMotion::RunningCount() == 0 &&
               !PQCardLibraryManager::instance()->IsDealing();
    }

    // Every card on its foundation, as after the last move of a game, then the win.
    void StartWin() {
        Framework::EventSystem::Broadcast(PQEventDefine::PQRePlayGame);  // puts back the last win's slots
        PQCardLibraryManager* board = PQCardLibraryManager::instance();
        board->ClearAllCards();
        Frames(1);
        const char* suits[] = {"C", "D", "H", "S"};
        for (int f = 0; f < 4; ++f) {
            eng::GameObject* slot = board->FoundationSlot(f);
            for (int rank = 1; rank <= 13; ++rank) {
                CardBase* card = board->CreateCard(suits[f] + std::to_string(rank), slot, slot->position(), true);
                card->top = true;
                card->topId = f;
            }
        }
        PQGameManager::instance()->currentState = GameState::GamePlay;
        Framework::EventSystem::Broadcast(PQEventDefine::PQGameOverWin);
    }

    FrameCost TimedFrame() {
        const double start = ProcessCpuMs();
        eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
        const double updated = ProcessCpuMs();
        switch (drawing_) {
            case Drawing::SdlFull:
                sdl_.context().BeginFrame(kClearColor);
                renderer_.Draw(sdl_.context());
                SDL_RenderFlush(sdl_.context().renderer());
                break;
            case Drawing::PixmanFull:
                pixman_.context().BeginFrame(kClearColor);
                renderer_.Draw(pixman_.context());
                break;
            case Drawing::PixmanRetained:
                if (renderer_.NeedsDraw(pixman_.context())) {
                    repaintedPixels_ += frame_.PaintScene(renderer_, pixman_.context(), kClearColor).pixels;
                }
                break;
        }
        ++frames_;
        const double drawn = ProcessCpuMs();
        benchmark::ClobberMemory();
        return {updated - start, drawn - updated};
    }

    int graphicsDrawn() const { return renderer_.graphicsDrawn(); }
    // The share of the target drawn per frame, on average (1 for full redraws).
    double repaintedShare() const {
        if (drawing_ != Drawing::PixmanRetained) return 1.0;
        return frames_ > 0 ? static_cast<double>(repaintedPixels_) / (static_cast<double>(frames_) * kWidth * kHeight)
                           : 0.0;
    }

private:
    static void Clear() { GameScene::ResetWorld(); }

    static inline bool started_ = false;
    eng::OffscreenTarget sdl_;
    eng::PixmanTarget pixman_;
    eng::SceneRenderer renderer_;
    eng::RetainedFrame frame_;
    Drawing drawing_;
    long long repaintedPixels_ = 0;
    long long frames_ = 0;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// The medians of the last full run of each benchmark, for the closing summary.
struct Summary {
    struct Medians {
        long long iterations = 0;
        std::vector<double> update, render, frame;  // one per repetition
    };
    static constexpr int kDrawings = 3;
    Medians deal[kDrawings], win[kDrawings];  // by GameWorld::Drawing

    static Summary& Get() {
        static Summary summary;
        return summary;
    }
    static void Record(Medians& into, long long iterations, double update, double render, double frame) {
        // Only the runs of the final iteration count count; shorter trial runs are dropped.
        if (iterations > into.iterations) into = Medians{iterations, {}, {}, {}};
        if (iterations < into.iterations) return;
        into.update.push_back(update);
        into.render.push_back(render);
        into.frame.push_back(frame);
    }
    static std::string Line(const char* name, const Medians& m) {
        char text[200];
        const double frame = Median(m.frame);
        std::snprintf(text, sizeof text, "%s %.3f ms (update %.3f + render %.3f, %.0f fps)", name, frame,
                      Median(m.update), Median(m.render), frame > 0 ? 1000.0 / frame : 0.0);
        return text;
    }
    ~Summary() {
        const char* names[kDrawings] = {"SDL software, full redraw", "pixman, full redraw", "pixman, retained frame"};
        for (int mode = 0; mode < kDrawings; ++mode) {
            if (deal[mode].frame.empty() && win[mode].frame.empty()) continue;
            const double worst = std::max(Median(deal[mode].frame), Median(win[mode].frame));
            std::printf("Game frame CPU medians at %dx%d, %s: %s; %s; budget %.1f ms %s\n", kWidth, kHeight,
                        names[mode], Line("deal", deal[mode]).c_str(), Line("win", win[mode]).c_str(), kBudgetMs,
                        worst < kBudgetMs ? "met" : "NOT met");
        }
        std::fflush(stdout);
    }
};

class FrameSamples {
public:
    void Add(FrameCost cost) {
        update_.push_back(cost.updateMs);
        render_.push_back(cost.renderMs);
        frame_.push_back(cost.updateMs + cost.renderMs);
    }
    void Report(benchmark::State& state, Summary::Medians& summary) const {
        const double update = Median(update_);
        const double render = Median(render_);
        const double frame = Median(frame_);
        state.counters["update_ms"] = update;
        state.counters["render_ms"] = render;
        state.counters["frame_ms"] = frame;
        state.counters["frame_p90_ms"] = Percentile(frame_, 0.9);
        state.counters["fps"] = frame > 0 ? 1000.0 / frame : 0.0;
        Summary::Record(summary, static_cast<long long>(state.iterations()), update, render, frame);
    }

private:
    std::vector<double> update_, render_, frame_;
};

// Each iteration is one frame of a deal; when the deal has settled, a new game starts
// (outside the timing) and its deal is timed from its first frame.
void BM_GameDealFrame(benchmark::State& state) {
    const auto drawing = static_cast<GameWorld::Drawing>(state.range(0));
    GameWorld world(drawing);
    if (!world.ok()) {
        state.SkipWithError("no off-screen target");
        return;
    }
    FrameSamples samples;
    long long deals = 1;
    int frame = 0;
    world.StartNewGame();
    for (auto _ : state) {
        samples.Add(world.TimedFrame());
        ++frame;
        if (frame >= kLongestDealFrames || (frame > 2 && GameWorld::DealSettled())) {
            state.PauseTiming();
            world.StartNewGame();
            frame = 0;
            ++deals;
            state.ResumeTiming();
        }
    }
    samples.Report(state, Summary::Get().deal[static_cast<int>(drawing)]);
    state.counters["repainted_share"] = world.repaintedShare();
    state.counters["frames_per_deal"] = static_cast<double>(state.iterations()) / static_cast<double>(deals);
}
BENCHMARK(BM_GameDealFrame)->ArgName("draw")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each iteration is one frame of the win flight; after 4.5 s of it the board is filled
// again and the win starts over (outside the timing).
void BM_GameWinFrame(benchmark::State& state) {
    const auto drawing = static_cast<GameWorld::Drawing>(state.range(0));
    GameWorld world(drawing);
    if (!world.ok()) {
        state.SkipWithError("no off-screen target");
        return;
    }
    world.StartNewGame();
    Frames(4 * 60);  // the deal has settled
    FrameSamples samples;
    int frame = 0;
    world.StartWin();
    for (auto _ : state) {
        samples.Add(world.TimedFrame());
        if (++frame >= kWinFrames) {
            state.PauseTiming();
            world.StartWin();
            frame = 0;
            state.ResumeTiming();
        }
    }
    samples.Report(state, Summary::Get().win[static_cast<int>(drawing)]);
    state.counters["repainted_share"] = world.repaintedShare();
    state.counters["graphics_drawn"] = world.graphicsDrawn();
}
BENCHMARK(BM_GameWinFrame)->ArgName("draw")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
