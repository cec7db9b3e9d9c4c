// One search of the live solver as the game runs it (the node budget and the time
// limit) on shuffled deals, one benchmark per deal: most are decided well inside the
// budget, an undecided one shows what a search at the full budget costs. The counters
// give the verdict (winnable 1, lost 2, unknown 3) and the positions stored.
#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "DealShuffler.h"
#include "game/solver/LiveSolver.h"

namespace {

constexpr int kDeals = 8;

const std::vector<SolverTable>& Tables() {
    static const std::vector<SolverTable> tables = [] {
        std::vector<SolverTable> made;
        solver::DealShuffler shuffler(7);
        for (int i = 0; i < kDeals; ++i) made.push_back(SolverTable::FromDeal(solver::Deal::FromDeck(shuffler.NextDeck())));
        return made;
    }();
    return tables;
}

void BM_LiveSearch(benchmark::State& state) {
    const SolverTable& table = Tables()[static_cast<std::size_t>(state.range(0))];
    const LiveSolver::Search search = LiveSolver::BoundedSearch(true);
    const std::atomic<bool> cancel{false};
    solver::Solution solution;
    for (auto _ : state) {
        solution = search(table, cancel);
        benchmark::DoNotOptimize(solution.nodes);
    }
    const LiveReading reading = LiveSolver::ReadingOf(solution);
    state.counters["verdict"] = reading.verdict == LiveVerdict::Winnable ? 1 : reading.verdict == LiveVerdict::Lost ? 2 : 3;
    state.counters["nodes"] = static_cast<double>(solution.nodes);
}
BENCHMARK(BM_LiveSearch)->DenseRange(0, kDeals - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
