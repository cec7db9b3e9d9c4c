/*
 * Times event broadcasts on an event system that is destroyed before and after the run, so
 * handlers registered elsewhere do not count.
 */
#include <benchmark/benchmark.h>

#include <any>
#include <vector>

#include "framework/events/EventSystem.h"

namespace {

struct Counter {
    void OnEvent(const std::any& msg) { total += std::any_cast<int>(msg); }
    long total = 0;
};

// One broadcast of an integer payload to ten handlers bound to ten objects.
void BM_BroadcastToTenHandlers(benchmark::State& state) {
    constexpr int kId = 90001;
    Framework::EventSystem::DestroyInstance();
    std::vector<Counter> counters(10);
    // Handlers keep pointers to these elements, so the vector must not grow after this.
    for (Counter& counter : counters) {
        Framework::EventSystem::Register(kId, Framework::EventHandler::Of(&counter, &Counter::OnEvent));
    }
    for (auto _ : state) {
        Framework::EventSystem::Broadcast(kId, 1);
    }
    benchmark::DoNotOptimize(counters[0].total);
    // Ten items per broadcast make the reported rate one of handler calls.
    state.SetItemsProcessed(state.iterations() * 10);
    Framework::EventSystem::DestroyInstance();
}
BENCHMARK(BM_BroadcastToTenHandlers);

}  // namespace
