// What a frame of the reward overlay costs on the headless engine at 1080x2340, with the
// game's real overlay layout: CoinFlightFrame is one engine frame (routines, flights,
// the scene's update) while every coin of the layout and the booster are in the air,
// as when a task pays coins and a booster at once. The budget is 0.2 ms.
#include <benchmark/benchmark.h>

#include "benchmarks/ScreenWorld.h"
#include "game/state/PlayerInfoData.h"
#include "screens/rewards/PQCoinRewardPanel.h"

namespace {

void BM_CoinFlightFrame(benchmark::State& state) {
    benchworld::ScreenWorld world;
    auto* overlay = world.Load<PQCoinRewardPanel>("Prefabs/UI/PQCoinRewardPanel");
    if (!overlay) {
        state.SkipWithError("no overlay layout");
        return;
    }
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
        benchworld::ScreenWorld::Frame();
    };
    relaunch();
    int frames = 0;
    for (auto _ : state) {
        benchworld::ScreenWorld::Frame();
        if (++frames == 500) {
            state.PauseTiming();
            relaunch();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["inAir"] = overlay->flightsInAir();
}
BENCHMARK(BM_CoinFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
