#pragma once

#include "Deal.h"
#include "RulesBoard.h"
#include "Solver.h"

#include <functional>
#include <memory>
#include <vector>

namespace solver {

// Solves a batch of deals on worker threads, one solver (and its memory) per
// thread. Each deal's result depends only on the deal and the limits, so the
// results are the same whatever the thread count, unless a time limit is set.
class BatchSolver {
public:
    BatchSolver(SolverLimits limits, int threads);

    std::vector<Solution> SolveAll(const std::vector<Deal>& deals, int drawCount, GameMode mode = GameMode::Level);
    // The same for tables in play.
    std::vector<Solution> SolveAll(const std::vector<RulesBoard>& tables, int drawCount, GameMode mode = GameMode::Level);

private:
    std::vector<Solution> Run(std::size_t count, const std::function<Solution(Solver&, std::size_t)>& solve);

    std::vector<std::unique_ptr<Solver>> solvers_;
};

}  // namespace solver
