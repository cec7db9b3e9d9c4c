/*
 * Takes a posted table through one waiting slot to a search and carries the verdict back to the
 * main thread. Post fills the slot under the lock, the worker loop or RunPendingJob empties it,
 * Run searches outside the lock, and Deliver queues the result. Two checks stop stale verdicts:
 * the cancel flag ends a search already running, and the serial kept on the main side rejects a
 * verdict that was queued before the table changed.
 */
#include "game/solver/LiveSolver.h"

#include <any>
#include <utility>

#include "framework/core/Core.h"
#include "platform/core/ThreadName.h"

const char* LiveVerdictName(LiveVerdict verdict) {
    switch (verdict) {
    case LiveVerdict::Thinking: return "thinking";
    case LiveVerdict::Winnable: return "winnable";
    case LiveVerdict::Lost: return "lost";
    case LiveVerdict::Unknown: break;
    }
    return "unknown";
}

LiveSolver::LiveSolver(Options options) : options_(std::move(options)) {
    if (!options_.search) options_.search = BoundedSearch(options_.threading == Threading::Worker);
    if (!options_.dispatch) {
        options_.dispatch = [](std::function<void()> work) {
            return Framework::Core::Invoke([work = std::move(work)](const std::any&) { work(); });
        };
    }
    // Started last, since the worker uses the search and dispatch functions filled in above.
    if (options_.threading == Threading::Worker) worker_ = std::thread([this] { WorkerLoop(); });
}

LiveSolver::~LiveSolver() {
    {
        std::lock_guard guard(lock_);
        quit_ = true;
        waiting_.reset();
        // Ends a running search early, so the join below does not wait out its budget.
        cancel_.store(true);
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void LiveSolver::Post(SolverTable table) {
    const std::uint64_t serial = ++main_->serial;
    main_->reading = {LiveVerdict::Thinking, -1};
    {
        std::lock_guard guard(lock_);
        waiting_ = Job{std::move(table), serial};
        // Raised under the same lock that covers taking a job, so it hits the old search; raised
        // after unlocking, it could cancel the job just stored.
        cancel_.store(true);
    }
    wake_.notify_one();
}

void LiveSolver::Stop() {
    // A verdict already queued carries the older serial and is dropped on arrival.
    ++main_->serial;
    main_->reading = {};
    std::lock_guard guard(lock_);
    waiting_.reset();
    cancel_.store(true);
}

bool LiveSolver::RunPendingJob() {
    if (options_.threading != Threading::Inline) return false;
    std::optional<Job> job = TakeJob();
    if (!job) return false;
    Run(std::move(*job));
    return true;
}

std::optional<LiveSolver::Job> LiveSolver::TakeJob() {
    std::lock_guard guard(lock_);
    if (!waiting_) return std::nullopt;
    std::optional<Job> job = std::move(waiting_);
    // A moved-from optional still holds a value, so without this the same job would be taken
    // again.
    waiting_.reset();
    cancel_.store(false);
    return job;
}

void LiveSolver::WorkerLoop() {
    eng::NameThisThread("verdict");
    for (;;) {
        std::optional<Job> job;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return quit_ || waiting_.has_value(); });
            if (quit_) return;
            job = std::move(waiting_);
            waiting_.reset();
            cancel_.store(false);
        }
        Run(std::move(*job));
    }
}

void LiveSolver::Run(Job job) {
    const solver::Solution solution = options_.search(job.table, cancel_);
    // A cancelled search has nothing to say about the table that replaced it.
    if (cancel_.load()) return;
    Deliver(job.serial, ReadingOf(solution));
}

void LiveSolver::Deliver(std::uint64_t serial, LiveReading reading) {
    std::weak_ptr<MainSide> weak = main_;
    options_.dispatch([weak, serial, reading] {
        // If job 4 finishes after job 5 was posted, 4 != 5 and its verdict is dropped. The shared
        // pointer held here also keeps the listener alive while it runs, even if it destroys the
        // solver.
        const std::shared_ptr<MainSide> main = weak.lock();
        if (!main || main->serial != serial) return;
        main->reading = reading;
        if (main->listener) main->listener(reading);
    });
}

solver::SolverLimits LiveSolver::Limits(const std::atomic<bool>* cancel, bool timed) {
    solver::SolverLimits limits;
    limits.maxNodes = kNodeBudget;
    limits.improveNodes = kImproveBudget;
    limits.maxSeconds = timed ? kSecondsBudget : 0;
    limits.cancel = cancel;
    return limits;
}

LiveSolver::Search LiveSolver::BoundedSearch(bool timed) {
    return [timed](const SolverTable& table, const std::atomic<bool>& cancel) {
        if (!table.playable) {
            solver::Solution refused;
            refused.error = "a stock card is not in the solver's deck";
            return refused;
        }
        // A solver of its own per search: its memory is given back as soon as it ends.
        solver::Solver search(Limits(&cancel, timed));
        return search.SolveTable(table.board, table.stock, table.drawCount, table.mode);
    };
}

LiveReading LiveSolver::ReadingOf(const solver::Solution& solution) {
    switch (solution.verdict) {
    case solver::Verdict::Solvable: return {LiveVerdict::Winnable, solution.steps};
    case solver::Verdict::Unsolvable: return {LiveVerdict::Lost, -1};
    // With no move limit the search never ends "too long"; were it to, it proved nothing.
    case solver::Verdict::TooLong:
    case solver::Verdict::Unknown: break;
    }
    return {LiveVerdict::Unknown, -1};
}
