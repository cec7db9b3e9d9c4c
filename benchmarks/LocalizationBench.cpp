#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/localization/Localization.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"

namespace {

// The game's own tables, initialised in German (a locale other than the fallback), with
// the table already read: what every label refresh costs once the game is running.
eng::Localization& WarmLocalization() {
    eng::Log::SetEcho(false);
    eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
    eng::Localization& localization = eng::Localization::Instance();
    localization.Reset();
    localization.Initialize({"de_DE.UTF-8"});
    eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    localization.GetString(eng::Localization::kDefaultTable, "Game_level");
    return localization;
}

void BM_WarmLookup(benchmark::State& state) {
    eng::Localization& localization = WarmLocalization();
    for (auto _ : state) {
        std::string text = localization.GetString(eng::Localization::kDefaultTable, "Daoju_biaoti");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WarmLookup);

void BM_WarmLookupWithArgument(benchmark::State& state) {
    eng::Localization& localization = WarmLocalization();
    const std::vector<std::string> args = {"42"};
    for (auto _ : state) {
        std::string text = localization.GetString(eng::Localization::kDefaultTable, "Game_level", args);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WarmLookupWithArgument);

}  // namespace
