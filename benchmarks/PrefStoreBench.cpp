// The cost of one save: change 20 keys, then flush them in one transaction to a store
// in the temporary folder (on whatever disk holds it; each flush is synced).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {

void BM_PrefStoreFlush20Keys(benchmark::State& state) {
    eng::Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "prefbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("could not create a temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;

    std::vector<std::string> keys;
    for (int i = 0; i < 20; ++i) keys.push_back("Key" + std::to_string(i));
    {
        eng::PrefStore store;
        if (!store.Open(dir)) {
            state.SkipWithError("could not open the store");
            return;
        }
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (const std::string& key : keys) store.SetInt(key, round);
            if (!store.Flush()) {
                state.SkipWithError("flush failed");
                break;
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

BENCHMARK(BM_PrefStoreFlush20Keys)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
