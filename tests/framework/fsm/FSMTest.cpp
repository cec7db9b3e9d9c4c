/*
 * Checks the state machine that has one current state at a time. States write their hook calls
 * into a shared journal, which the fixture empties before each test, so the order of leaving and
 * entering can be compared directly. Entering may be refused and reports that by its result, while
 * initialising forces a state without asking. Removing a state takes away its name but not its
 * place as current or last state.
 */
#include "framework/fsm/FSM.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/framework/fsm/StateJournal.h"

namespace {

using Framework::FSM;
using fsm_test::JournalState;
using fsm_test::journal;
using Journal = std::vector<std::string>;

class FSMTest : public fsm_test::JournalTest {};

TEST_F(FSMTest, AddInitialisesOnceAndDoesNotEnter) {
    FSM machine;
    Framework::State* idle = machine.Add<JournalState>("idle");
    // The name is already taken, so the existing state comes back. The other type asked for is
    // never constructed, which is why only one state is counted.
    EXPECT_EQ(machine.Add<fsm_test::StickyState>("idle"), idle);
    EXPECT_EQ(machine.Get("idle"), idle);
    EXPECT_EQ(machine.Get("missing"), nullptr);
    EXPECT_EQ(idle->GetName(), "idle");
    EXPECT_EQ(idle->GetStateMachine(), &machine);
    EXPECT_EQ(fsm_test::statesMade, 1);
    EXPECT_EQ(journal, Journal({"idle.Init"}));
    EXPECT_EQ(machine.GetState(), nullptr);
}

TEST_F(FSMTest, EnterAsksTheCurrentStateThenExitsAndEnters) {
    struct Case {
        const char* what;
        bool sticky;         // the current state refuses to be left
        const char* target;  // entered from "a"
        bool entered;
        Journal hooks;
    };
    // Only StickyState records being asked, so the refused move to itself leaves an empty journal.
    // An unknown target is refused without a log line, unlike in Init and Remove.
    const Case cases[] = {
        {"to another state", false, "b", true, {"a.Exit", "b.Enter"}},
        {"to itself, refused by the default condition", false, "a", false, {}},
        {"to a name never added", false, "nowhere", false, {}},
        {"refused by the current state", true, "b", false, {"a.Condition"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FSM machine;
        if (c.sticky) {
            machine.Add<fsm_test::StickyState>("a");
        } else {
            machine.Add<JournalState>("a");
        }
        machine.Add<JournalState>("b");
        machine.Init("a");
        // Drops the entries written by adding the states and by Init, so only the hooks of the
        // tested Enter remain.
        journal.clear();
        eng::Log::ClearRecent();

        EXPECT_EQ(machine.Enter(c.target), c.entered);
        EXPECT_EQ(journal, c.hooks);
        EXPECT_EQ(machine.GetState()->GetName(), c.entered ? c.target : "a");
        // A refused move leaves the last state unset; only a successful one stores "a" there.
        EXPECT_EQ(machine.GetLastState(), c.entered ? machine.Get("a") : nullptr);
        EXPECT_TRUE(eng::Log::Recent(10).empty());
    }
}

TEST_F(FSMTest, EnterWithoutCurrentStateOnlyEnters) {
    FSM machine;
    machine.Add<JournalState>("a");
    journal.clear();
    EXPECT_TRUE(machine.Enter("a"));
    EXPECT_EQ(journal, Journal({"a.Enter"}));
    EXPECT_EQ(machine.GetLastState(), nullptr);
}

TEST_F(FSMTest, InitEntersWithoutAskingAndForgetsTheLastState) {
    FSM machine;
    machine.Add<fsm_test::StickyState>("a");
    machine.Add<JournalState>("b");
    machine.Enter("a");
    // Leaves "a" although that state refuses to be left, because Init does not ask the current
    // state.
    machine.Init("b");
    journal.clear();
    machine.Init("a");  // no condition, no exit of "b"
    EXPECT_EQ(journal, Journal({"a.Enter"}));
    EXPECT_EQ(machine.GetState(), machine.Get("a"));
    EXPECT_EQ(machine.GetLastState(), nullptr);
}

TEST_F(FSMTest, UnknownNamesAreReportedByInitAndRemove) {
    FSM machine;
    machine.Init("ghost");
    machine.Remove("ghost");
    const auto lines = eng::Log::Recent(10);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.text, "Can't find out state:ghost.");
        EXPECT_EQ(line.level, eng::LogLevel::Error);
    }
    EXPECT_EQ(machine.GetState(), nullptr);
}

TEST_F(FSMTest, RemovingTheCurrentStateLeavesItCurrentAndUpdated) {
    FSM machine;
    machine.Add<JournalState>("a");
    machine.Add<JournalState>("b");
    machine.Enter("a");
    journal.clear();

    // Remove runs the teardown hook and drops the name, but the object must stay alive: it is
    // still updated, gets its exit hook on the move to "b" and is then readable as the last state.
    machine.Remove("a");
    EXPECT_EQ(machine.Get("a"), nullptr);
    ASSERT_NE(machine.GetState(), nullptr);
    machine.OnUpdate();
    EXPECT_TRUE(machine.Enter("b"));
    EXPECT_EQ(journal, Journal({"a.Destroy", "a.Update", "a.Exit", "b.Enter"}));
    EXPECT_EQ(machine.GetLastState()->GetName(), "a");
}

TEST_F(FSMTest, TeardownDestroysEveryStateButKeepsCurrentAndLast) {
    FSM machine;
    machine.Add<JournalState>("a");
    machine.Add<JournalState>("b");
    machine.Enter("a");
    machine.Enter("b");
    journal.clear();

    // Each state is torn down once and can no longer be looked up, yet the current and last state
    // remain readable.
    machine.OnDestroy();
    EXPECT_EQ(journal, Journal({"a.Destroy", "b.Destroy"}));
    EXPECT_EQ(machine.Get("a"), nullptr);
    EXPECT_EQ(machine.GetState()->GetName(), "b");
    EXPECT_EQ(machine.GetLastState()->GetName(), "a");
}

TEST_F(FSMTest, UpdateRunsOnlyTheCurrentStateOfAnEnabledMachine) {
    FSM machine;
    machine.OnUpdate();  // nothing current: nothing happens
    machine.Add<JournalState>("a");
    machine.Add<JournalState>("b");
    // Disabling stops only the updates. Entering still works, and of the two updates after it just
    // the one on the enabled machine is recorded.
    machine.enabled = false;
    EXPECT_TRUE(machine.Enter("a"));
    machine.OnUpdate();
    machine.enabled = true;
    machine.OnUpdate();
    EXPECT_EQ(journal, Journal({"a.Init", "b.Init", "a.Enter", "a.Update"}));
}

}  // namespace
