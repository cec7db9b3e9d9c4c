/*
 * Times the cost of running tweens on a fixed board of 300 scene objects. Each benchmark calls
 * Prepare, which empties the engine and the tween manager, builds the board, starts 60 endless
 * tweens and runs one untimed frame, and ends with Teardown. The benchmarks share both singletons,
 * so tweens left behind by one would weigh on the next. One benchmark steps the whole engine, one
 * the tween manager alone, and one starts further short fades before every frame.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

// Gives each card a graphic for Fade to act on; the empty Draw adds no drawing work of its own.
struct Swatch : eng::Graphic {
    void Draw(eng::RenderContext&, float) override {}
};

constexpr int kPiles = 11;
constexpr int kCardsPerPile = 26;  // 1 board + 11 piles + 286 cards + 2 spare = 300 objects
constexpr int kTweens = 60;

// A board of 300 objects, 60 of them running endless tweens of five kinds.
std::vector<eng::GameObject*> BuildBoard() {
    eng::GameObject* board = eng::GameObject::Create("board");
    board->SetLocalScale({0.8f, 0.8f});
    std::vector<eng::GameObject*> cards;
    for (int p = 0; p < kPiles; ++p) {
        eng::GameObject* pile = eng::GameObject::Create("pile" + std::to_string(p), board);
        // Piles stand 90 apart around the board's centre: the first at 0 * 90 - 450 = -450, the
        // last at 10 * 90 - 450 = 450.
        pile->SetLocalPosition({p * 90.0f - 450.0f, 300.0f});
        for (int c = 0; c < kCardsPerPile; ++c) {
            eng::GameObject* card = eng::GameObject::Create("card", pile);
            card->SetLocalPosition({0, c * -32.0f});
            card->AddComponent<Swatch>();
            cards.push_back(card);
        }
    }
    eng::GameObject::Create("spare1", board);
    eng::GameObject::Create("spare2", board);
    return cards;
}

void StartTweens(const std::vector<eng::GameObject*>& cards) {
    using eng::Tweens;
    for (int i = 0; i < kTweens; ++i) {
        // Takes every fourth card, up to index 59 * 4 = 236 of the 286 cards. When the constants
        // change, (kTweens - 1) * 4 must stay below the number of cards.
        eng::GameObject* card = cards[static_cast<std::size_t>(i * 4)];
        eng::Tween t;
        // The kinds take turns, so 60 tweens give twelve of each.
        switch (i % 5) {
            case 0: t = Tweens::Move(card, {200, -400}, 0.4f); break;
            case 1: t = Tweens::LocalMove(card, {-158, 0}, 0.3f); break;
            case 2: t = Tweens::Scale(card, 0.0f, 0.1f); break;
            case 3: t = Tweens::Rotate(card, 30, 0.4f); break;
            default: t = Tweens::Fade(card->GetComponent<Swatch>(), 0, 0.1f); break;
        }
        t.SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutQuad);
    }
}

void Prepare() {
    eng::Log::SetEcho(false);
    eng::Engine::Instance().Reset();
    eng::TweenManager::Instance().Clear();
    StartTweens(BuildBoard());
    eng::Engine::Instance().Frame(eng::Time::kFixedFrame);  // first steps: start values read
}

void Teardown() {
    eng::TweenManager::Instance().Clear();
    eng::Engine::Instance().Reset();
}

// One whole frame of the engine: component updates, tweens, destruction flush.
void BM_FrameOf300ObjectsWith60Tweens(benchmark::State& state) {
    Prepare();
    for (auto _ : state) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    // Read before Teardown, which clears the tweens.
    state.counters["tweens"] = static_cast<double>(eng::TweenManager::Instance().ActiveCount());
    Teardown();
}
BENCHMARK(BM_FrameOf300ObjectsWith60Tweens)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The tween phase alone, on the same board.
void BM_TweenPhaseOf60Tweens(benchmark::State& state) {
    Prepare();
    eng::TweenManager& manager = eng::TweenManager::Instance();
    // Ticks without an engine frame, so component updates and the destruction flush stay out of
    // the time.
    for (auto _ : state) manager.Tick(eng::Time::kFixedFrame);
    Teardown();
}
BENCHMARK(BM_TweenPhaseOf60Tweens)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Churn: besides the 60 endless tweens, 52 cards each start a fresh 0.1 s fade every
// frame (about 300 short fades alive at any time).
void BM_FrameStarting52FadesEachFrame(benchmark::State& state) {
    Prepare();
    std::vector<Swatch*> faces;
    for (const auto& root : eng::Scene::Current().roots()) {
        for (Swatch* s : root->GetComponentsInChildren<Swatch>()) {
            if (faces.size() < 52) faces.push_back(s);
        }
    }
    for (auto _ : state) {
        for (Swatch* face : faces) eng::Tweens::Fade(face, 1, 0.1f);
        eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    // Counts the 60 endless tweens plus the fades still running after the last frame.
    state.counters["tweens"] = static_cast<double>(eng::TweenManager::Instance().ActiveCount());
    Teardown();
}
BENCHMARK(BM_FrameStarting52FadesEachFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
