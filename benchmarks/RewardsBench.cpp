// What a frame of the reward overlay costs on the headless engine at 1080x2340, with the
// game's real overlay layout: CoinFlightFrame is one engine frame (routines, flights,
// the scene's update) while every coin of the layout and the booster are in the air,
// as when a task pays coins and a booster at once. The budget is 0.2 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "app/GameScene.h"
#include "game/defines/PQGameDefine.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/setup/BuiltinComponents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "screens/rewards/PQCoinRewardPanel.h"

namespace {

void BM_CoinFlightFrame(benchmark::State& state) {
    eng::Log::SetEcho(false);
    SDL_Init(SDL_INIT_EVENTS);
    IMG_Init(IMG_INIT_PNG);
    GameScene::ResetWorld();
    eng::Screen::SetSize(1080, 2340);
    eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
    eng::RegisterBuiltinComponents();
    GameScene::RegisterGameComponents();
    eng::PlayerPrefs::Store().OpenInMemory();
    eng::Localization::Instance().Initialize({"en"});
    eng::Random::Seed(20240601);
    PQGameManager::s_StartUpOnCreate = false;
    eng::GameObject* canvas = eng::GameObject::Create(PQGameDefine::Canvas);
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasGroup>();

    const eng::GameObject* original = eng::Resources::LoadTemplate("Prefabs/UI/PQCoinRewardPanel");
    if (!original) {
        state.SkipWithError("no overlay layout");
        return;
    }
    std::unique_ptr<eng::GameObject> copy = eng::InstantiateDetached(*original);
    copy->SetActive(false);
    eng::GameObject* made = copy.get();
    canvas->AdoptDetachedChild(std::move(copy));
    auto* overlay = made->GetComponent<PQCoinRewardPanel>();
    PlayerInfoData& info = PlayerInfoData::instance();
    info.rewardType = 2;
    info.coinEndPos = {120, 2260};
    info.propEndPos = {900, 180};
    // Every coin in the air: the launches are spread over the first frames of a showing.
    const auto relaunch = [overlay] {
        overlay->Hide();
        overlay->coinInterTime = 0.0f;
        overlay->coinFlyTime = 10.0f;
        overlay->Show();
        eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    };
    relaunch();
    int frames = 0;
    for (auto _ : state) {
        eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
        if (++frames == 500) {
            state.PauseTiming();
            relaunch();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["inAir"] = overlay->flightsInAir();
    GameScene::ResetWorld();
    PQGameManager::s_StartUpOnCreate = true;
}
BENCHMARK(BM_CoinFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
