/*
 * Both SolveAll forms wrap their input in a callable for Run, whose workers draw indexes from one
 * shared counter. Results keep the input's order. Solvers stay for later calls, so calls on one
 * object must not overlap.
 */
#include "BatchSolver.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace solver {

BatchSolver::BatchSolver(SolverLimits limits, int threads)
{
    // At least one solver, since Run uses the first unconditionally.
    for (int index = 0; index < std::max(threads, 1); ++index) solvers_.push_back(std::make_unique<Solver>(limits));
}

std::vector<Solution> BatchSolver::SolveAll(const std::vector<Deal>& deals, int drawCount, GameMode mode)
{
    return Run(deals.size(),
        [&](Solver& solver, std::size_t index) { return solver.Solve(deals[index], drawCount, mode); });
}

std::vector<Solution> BatchSolver::SolveAll(const std::vector<RulesBoard>& tables, int drawCount, GameMode mode)
{
    return Run(tables.size(), [&](Solver& solver, std::size_t index) {
        return solver.SolveTable(tables[index].Table(), tables[index].Stock(), drawCount, mode);
    });
}

std::vector<Solution> BatchSolver::Run(std::size_t count, const std::function<Solution(Solver&, std::size_t)>& solve)
{
    std::vector<Solution> results(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&](Solver& solver) {
        // Each worker writes only the results of the deals it took.
        for (std::size_t index = next++; index < count; index = next++) results[index] = solve(solver, index);
    };
    // Three deals and eight solvers make three workers; an empty batch keeps one, which finds
    // nothing to take.
    const std::size_t workers = std::min(solvers_.size(), std::max<std::size_t>(count, 1));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works with solver 0.
    for (std::size_t index = 1; index < workers; ++index) threads.emplace_back(work, std::ref(*solvers_[index]));
    work(*solvers_[0]);
    // The workers hold references to these locals, so they must finish first.
    for (auto& thread : threads) thread.join();
    return results;
}

}  // namespace solver
