#pragma once
// Works out, away from the main thread, whether the table in play can still be won.
//
// One job at a time. Post hands over a copy of the table: a job still running is
// cancelled at once through its flag and the new one takes its place; a job still
// waiting is simply replaced. The search runs on the solver's one worker thread, or, in
// the inline mode (the headless driver and tests), when RunPendingJob is called. Either
// way its verdict comes back through the main-thread dispatcher and is dropped there if
// a newer Post or a Stop has superseded it, so the reading only ever describes the last
// table posted.
//
// Every search is bounded: a budget of stored positions (which bounds its memory, see
// kNodeBudget) and, on the worker, kSecondsBudget of searching; past either it ends
// "unknown".
//
// Main thread only, except the search itself. The destructor cancels the running job
// and joins the worker; a verdict still queued for the main thread then finds the
// solver gone and does nothing.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "Solver.h"
#include "game/solver/SolverTable.h"

enum class LiveVerdict { Thinking, Winnable, Lost, Unknown };

// The driver's name of a verdict: "thinking", "winnable", "lost", "unknown".
const char* LiveVerdictName(LiveVerdict verdict);

struct LiveReading {
    LiveVerdict verdict = LiveVerdict::Unknown;
    int movesToWin = -1;  // the moves of the plan found, when winnable; else -1

    friend bool operator==(const LiveReading&, const LiveReading&) = default;
};

class LiveSolver {
public:
    // A table without a move limit gets the solver's verdict search, whose memory is
    // bounded by SolverLimits::memoryBytes (48 MiB); its best-first round stores at most
    // this many positions (about 130 bytes each at the peak). The whole solver program
    // peaks at 56 MB resident with these budgets, under 64 MiB; a change to the search's
    // storage calls for measuring again. A table with the joker gets the solver's search
    // of such tables, within the same memory bound and time.
    static constexpr std::uint64_t kNodeBudget = 400'000;
    // After the first plan, the search looks this much further for a shorter one.
    static constexpr std::uint64_t kImproveBudget = 20'000;
    // Seconds of searching, on the clock: on its own thread the search cannot have used
    // more processor time than that.
    static constexpr double kSecondsBudget = 2.0;

    enum class Threading { Worker, Inline };
    // Runs one search; must return soon after `cancel` becomes true.
    using Search = std::function<solver::Solution(const SolverTable& table, const std::atomic<bool>& cancel)>;
    // Hands work to the main thread; false when it cannot (the work is then dropped).
    using Dispatch = std::function<bool(std::function<void()> work)>;

    struct Options {
        Threading threading = Threading::Worker;
        Search search;      // empty: BoundedSearch(threading == Worker)
        Dispatch dispatch;  // empty: Framework::Core::Invoke
    };

    explicit LiveSolver(Options options);
    ~LiveSolver();
    LiveSolver(const LiveSolver&) = delete;
    LiveSolver& operator=(const LiveSolver&) = delete;

    // Starts working on `table`; the reading is "thinking" until its verdict arrives.
    void Post(SolverTable table);
    // Cancels the job, running or waiting; the reading becomes "unknown".
    void Stop();
    // Inline mode: runs the waiting job on this thread, its verdict dispatched as the
    // worker's would be. False when no job waits. On the worker it does nothing.
    bool RunPendingJob();

    const LiveReading& reading() const { return main_->reading; }
    // Called on the main thread whenever a verdict arrives for the table posted last.
    void SetOnReading(std::function<void(const LiveReading&)> listener) { main_->listener = std::move(listener); }

    // The budget of one search; `timed` adds the time limit.
    static solver::SolverLimits Limits(const std::atomic<bool>* cancel, bool timed);
    // The game's search: the solver from the table, within Limits.
    static Search BoundedSearch(bool timed);
    static LiveReading ReadingOf(const solver::Solution& solution);

private:
    struct Job {
        SolverTable table;
        std::uint64_t serial = 0;
    };
    // What the main thread keeps; a dispatched verdict reaches it through a weak pointer.
    struct MainSide {
        std::uint64_t serial = 0;  // of the job posted last (or of the last Stop)
        LiveReading reading;
        std::function<void(const LiveReading&)> listener;
    };

    void WorkerLoop();
    std::optional<Job> TakeJob();
    void Run(Job job);
    void Deliver(std::uint64_t serial, LiveReading reading);

    Options options_;
    std::shared_ptr<MainSide> main_ = std::make_shared<MainSide>();

    // Shared with the worker, under lock_.
    std::mutex lock_;
    std::condition_variable wake_;
    std::optional<Job> waiting_;
    bool quit_ = false;
    // Raised to stop the running search; lowered when the next job is taken.
    std::atomic<bool> cancel_{false};
    std::thread worker_;
};
