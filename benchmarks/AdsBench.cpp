// The ad manager at rest: an engine frame with the manager started, its banner up and
// every advert preloaded, against the same frame with the simulated network alone. The
// difference is what the manager costs a frame while nothing happens.
#include <benchmark/benchmark.h>

#include "ads/GoogleAdMobManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdsService.h"

namespace {

void Frame() { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }

void BM_AdManagerIdleFrame(benchmark::State& state) {
    const bool withManager = state.range(0) != 0;
    eng::Log::SetEcho(false);
    eng::Engine::Instance().Reset();
    eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
    std::shared_ptr<eng::SimulatedAdsService> network = eng::SimulatedAdsService::Create();
    network->SetSeed(3);
    eng::Services::SetAds(network);
    if (withManager) GoogleAdMobManager::Instance()->Init(nullptr);
    for (int i = 0; i < 120; ++i) Frame();  // consent, start-up and every preload answered
    if (withManager && !network->State()["initialized"].get<bool>()) state.SkipWithError("the network did not start");
    for (auto _ : state) Frame();
    state.counters["manager"] = withManager ? 1 : 0;
    eng::Services::Reset();
    eng::Engine::Instance().Reset();
}
BENCHMARK(BM_AdManagerIdleFrame)->Arg(0)->Arg(1);

}  // namespace
