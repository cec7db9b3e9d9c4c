// The live solver's job slot: verdicts come back through the dispatcher given to it, a
// newer table or a stop drops the verdict of the one before, a search running when the
// table changes is cancelled at once, and the worker thread ends with its owner.
#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "Deal.h"
#include "game/solver/LiveSolver.h"
#include "tests/support/SolverDeals.h"

namespace {

using test_support::kLostDeal;
using test_support::kWinnableDeal;

SolverTable TableOf(const char* cardGroup) {
    solver::Deal deal;
    std::string error;
    EXPECT_TRUE(solver::Deal::Parse(cardGroup, deal, error)) << error;
    return SolverTable::FromDeal(deal);
}

// Work handed to "the main thread", run when the test says so.
struct MainThreadQueue {
    std::vector<std::function<void()>> work;
    LiveSolver::Dispatch Dispatch() {
        return [this](std::function<void()> item) {
            work.push_back(std::move(item));
            return true;
        };
    }
    void Drain() {
        std::vector<std::function<void()>> now;
        now.swap(work);
        for (auto& item : now) item();
    }
};

TEST(LiveSolverTest, VerdictsOfPreparedTables) {
    // The joker where its prop lays it, on column 0's top card.
    SolverTable joker = TableOf(kWinnableDeal);
    joker.board.columns[0].push_back(RulesCard::Joker());

    SolverTable unplayable = TableOf(kWinnableDeal);
    unplayable.playable = false;
    struct Case {
        const char* name;
        SolverTable table;
        LiveVerdict verdict;
    };
    const Case cases[] = {
        {"winnable deal", TableOf(kWinnableDeal), LiveVerdict::Winnable},
        {"lost deal", TableOf(kLostDeal), LiveVerdict::Lost},
        {"the joker on the table", joker, LiveVerdict::Winnable},
        {"a stock card the solver cannot take", unplayable, LiveVerdict::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainThreadQueue main;
        LiveSolver live({LiveSolver::Threading::Inline, {}, main.Dispatch()});
        live.Post(c.table);
        EXPECT_EQ(live.reading().verdict, LiveVerdict::Thinking);
        ASSERT_TRUE(live.RunPendingJob());
        EXPECT_FALSE(live.RunPendingJob()) << "one job per table";
        EXPECT_EQ(live.reading().verdict, LiveVerdict::Thinking) << "the verdict waits for the main thread";
        main.Drain();
        EXPECT_EQ(live.reading().verdict, c.verdict);
        EXPECT_EQ(live.reading().movesToWin > 0, c.verdict == LiveVerdict::Winnable);
    }
}

// The table changes while the search runs: the search stops at once, its verdict is
// dropped, and the new table's verdict is the one that counts.
TEST(LiveSolverTest, ANewTableCancelsTheRunningSearch) {
    MainThreadQueue main;
    LiveSolver* self = nullptr;
    std::vector<solver::Solution> searched;
    const LiveSolver::Search real = LiveSolver::BoundedSearch(false);
    LiveSolver live({LiveSolver::Threading::Inline,
                     [&](const SolverTable& table, const std::atomic<bool>& cancel) {
                         // The first search is the winnable table; the lost one comes mid-search.
                         if (searched.empty()) self->Post(TableOf(kLostDeal));
                         searched.push_back(real(table, cancel));
                         return searched.back();
                     },
                     main.Dispatch()});
    self = &live;
    std::vector<LiveReading> heard;
    live.SetOnReading([&](const LiveReading& reading) { heard.push_back(reading); });

    live.Post(TableOf(kWinnableDeal));
    ASSERT_TRUE(live.RunPendingJob());
    ASSERT_EQ(searched.size(), 1u);
    EXPECT_EQ(searched[0].verdict, solver::Verdict::Unknown);
    EXPECT_LE(searched[0].nodes, 1u) << "the cancelled search stopped at once";
    main.Drain();
    EXPECT_TRUE(heard.empty()) << "the cancelled table's verdict is never reported";
    EXPECT_EQ(live.reading().verdict, LiveVerdict::Thinking);

    ASSERT_TRUE(live.RunPendingJob());
    main.Drain();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].verdict, LiveVerdict::Lost);
}

TEST(LiveSolverTest, AVerdictOnItsWayIsDroppedBySupersedingWork) {
    struct Case {
        const char* name;
        std::function<void(LiveSolver&)> then;
        LiveVerdict reading;
    };
    const Case cases[] = {
        {"stop", [](LiveSolver& live) { live.Stop(); }, LiveVerdict::Unknown},
        {"a newer table", [](LiveSolver& live) { live.Post(TableOf(kLostDeal)); }, LiveVerdict::Thinking},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainThreadQueue main;
        LiveSolver live({LiveSolver::Threading::Inline, {}, main.Dispatch()});
        live.Post(TableOf(kWinnableDeal));
        ASSERT_TRUE(live.RunPendingJob());
        c.then(live);
        main.Drain();
        EXPECT_EQ(live.reading().verdict, c.reading);
    }
}

TEST(LiveSolverTest, AVerdictArrivingAfterTheSolverIsGoneDoesNothing) {
    MainThreadQueue main;
    {
        LiveSolver live({LiveSolver::Threading::Inline, {}, main.Dispatch()});
        live.SetOnReading([](const LiveReading&) { ADD_FAILURE() << "heard from a solver that is gone"; });
        live.Post(TableOf(kLostDeal));
        ASSERT_TRUE(live.RunPendingJob());
    }
    ASSERT_EQ(main.work.size(), 1u);
    main.Drain();
}

// On its thread: the verdict is handed to the dispatcher from the worker, and the
// owner's end cancels a search that is still running and joins the thread.
TEST(LiveSolverTest, TheWorkerDeliversAndEndsWithItsOwner) {
    std::promise<std::function<void()>> delivered;
    LiveSolver live({LiveSolver::Threading::Worker, LiveSolver::BoundedSearch(false),
                     [&](std::function<void()> work) {
                         delivered.set_value(std::move(work));
                         return true;
                     }});
    live.Post(TableOf(kLostDeal));
    delivered.get_future().get()();
    EXPECT_EQ(live.reading().verdict, LiveVerdict::Lost);

    std::latch started(1);
    auto endless = std::make_unique<LiveSolver>(LiveSolver::Options{
        LiveSolver::Threading::Worker,
        [&](const SolverTable&, const std::atomic<bool>& cancel) {
            started.count_down();
            while (!cancel.load()) std::this_thread::yield();
            return solver::Solution{};
        },
        [](std::function<void()>) {
            ADD_FAILURE() << "a cancelled search delivers nothing";
            return true;
        }});
    endless->Post(TableOf(kWinnableDeal));
    started.wait();
    endless.reset();  // returns only once the search has stopped and the thread is joined
}

}  // namespace
