#include "BatchSolver.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace solver {

BatchSolver::BatchSolver(SolverLimits limits, int threads)
{
    for (int index = 0; index < std::max(threads, 1); ++index) solvers_.push_back(std::make_unique<Solver>(limits));
}

std::vector<Solution> BatchSolver::SolveAll(const std::vector<Deal>& deals, int drawCount, GameMode mode)
{
    std::vector<Solution> results(deals.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&](Solver& solver) {
        // Each worker writes only the results of the deals it took.
        for (std::size_t index = next++; index < deals.size(); index = next++) {
            results[index] = solver.Solve(deals[index], drawCount, mode);
        }
    };
    const std::size_t workers = std::min(solvers_.size(), std::max<std::size_t>(deals.size(), 1));
    std::vector<std::thread> threads;
    for (std::size_t index = 1; index < workers; ++index) threads.emplace_back(work, std::ref(*solvers_[index]));
    work(*solvers_[0]);
    for (auto& thread : threads) thread.join();
    return results;
}

}  // namespace solver
