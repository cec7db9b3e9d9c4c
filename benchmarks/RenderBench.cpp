// Drawing cost of a full table: a full-screen background and 60 card-sized pictures at
// 1080x2340 on the software renderer, through the engine (scene, SceneRenderer,
// SdlRenderContext) and through bare SDL calls on the same kind of target. The ratio
// benchmark runs both in turns and reports engine time / bare time.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/ui/Image.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;
constexpr int kCards = 60;
constexpr float kCardWidth = 140;  // layout units; the art is twice that in pixels
constexpr float kCardHeight = 196;

// A card picture: an opaque face with transparent corners, so blending does real work.
SDL_Surface* MakeCardSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 280, 392, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 248, 240, 255));
    const SDL_Rect corners[] = {{0, 0, 12, 12}, {268, 0, 12, 12}, {0, 380, 12, 12}, {268, 380, 12, 12}};
    for (const SDL_Rect& c : corners) SDL_FillRect(s, &c, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const SDL_Rect pip{100, 150, 80, 90};
    SDL_FillRect(s, &pip, SDL_MapRGBA(s->format, 200, 20, 30, 255));
    return s;
}

SDL_Surface* MakeBackgroundSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 110, 50, 255));
    return s;
}

// Where card i lies on screen (pixels, origin top-left): seven columns, fanned down.
SDL_FRect CardRect(int i) {
    const int column = i % 7;
    const int row = i / 7;
    return {70.0f + column * 150.0f, 600.0f + row * 60.0f, kCardWidth, kCardHeight};
}

// The engine's side: a canvas with the background and the cards as images.
struct EngineTable {
    EngineTable() : target(kWidth, kHeight) {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        eng::Screen::SetSize(kWidth, kHeight);
        background = std::make_shared<eng::Texture>(eng::ImageFrom(MakeBackgroundSurface()), "Bench/background");
        card = std::make_shared<eng::Texture>(eng::ImageFrom(MakeCardSurface()), "Bench/card");
        eng::GameObject* root = eng::GameObject::Create("Canvas");
        root->AddComponent<eng::Canvas>();
        eng::GameObject* table = eng::GameObject::Create("Table", root);
        table->SetStretch(true);
        table->AddComponent<eng::Image>()->SetSprite(background);
        for (int i = 0; i < kCards; ++i) {
            eng::GameObject* object = eng::GameObject::Create("Card", root);
            object->SetSize({kCardWidth, kCardHeight});
            const SDL_FRect r = CardRect(i);
            object->SetPosition(eng::Canvas::ScreenToWorld({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
            object->AddComponent<eng::Image>()->SetSprite(card);
        }
        eng::Engine::Instance().Frame(1.0f / 60.0f);  // the canvas fits itself
    }
    ~EngineTable() { eng::Engine::Instance().Reset(); }

    void Frame() {
        target.context().BeginFrame(eng::Color::Black());
        renderer.Draw(target.context());
    }

    eng::OffscreenTarget target;
    eng::SceneRenderer renderer;
    eng::TexturePtr background;
    eng::TexturePtr card;
};

// The bare side: the same pictures with SDL_RenderCopy on a software renderer.
struct BareTable {
    BareTable() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* bg = MakeBackgroundSurface();
        SDL_Surface* c = MakeCardSurface();
        background = SDL_CreateTextureFromSurface(renderer, bg);
        card = SDL_CreateTextureFromSurface(renderer, c);
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(card, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(bg);
        SDL_FreeSurface(c);
    }
    ~BareTable() {
        SDL_DestroyTexture(card);
        SDL_DestroyTexture(background);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    void Frame() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        for (int i = 0; i < kCards; ++i) {
            const SDL_FRect r = CardRect(i);
            SDL_RenderCopyF(renderer, card, nullptr, &r);
        }
        SDL_RenderFlush(renderer);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* background = nullptr;
    SDL_Texture* card = nullptr;
};

void BM_EngineTable(benchmark::State& state) {
    EngineTable table;
    for (auto _ : state) {
        table.Frame();
        SDL_RenderFlush(table.target.context().renderer());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EngineTable)->Unit(benchmark::kMillisecond);

void BM_BareSdlTable(benchmark::State& state) {
    BareTable table;
    for (auto _ : state) {
        table.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareSdlTable)->Unit(benchmark::kMillisecond);

// Both in turns in one run, so the machine's state is the same for each.
void BM_EngineOverBareRatio(benchmark::State& state) {
    EngineTable engine;
    BareTable bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bareTime{};
    for (auto _ : state) {
        const auto a = Clock::now();
        engine.Frame();
        SDL_RenderFlush(engine.target.context().renderer());
        const auto b = Clock::now();
        bare.Frame();
        const auto c = Clock::now();
        engineTime += b - a;
        bareTime += c - b;
    }
    const double engineMs = std::chrono::duration<double, std::milli>(engineTime).count() / state.iterations();
    const double bareMs = std::chrono::duration<double, std::milli>(bareTime).count() / state.iterations();
    state.counters["engine_ms"] = engineMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = engineMs / bareMs;
}
BENCHMARK(BM_EngineOverBareRatio)->Unit(benchmark::kMillisecond);

// What an idle frame costs: asking whether anything changed.
void BM_IdleTableCheck(benchmark::State& state) {
    EngineTable table;
    table.Frame();
    for (auto _ : state) benchmark::DoNotOptimize(table.renderer.NeedsDraw(table.target.context()));
}
BENCHMARK(BM_IdleTableCheck);

}  // namespace
