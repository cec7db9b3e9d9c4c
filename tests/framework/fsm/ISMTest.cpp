/*
 * Checks the machine whose states are all active together. A state is initialised and entered as
 * soon as it is added, every update goes through the states in the order of adding, and removal
 * tears a state down. The states record their hooks in a journal shared with the fixture, which
 * clears it before each test.
 */
#include "framework/fsm/ISM.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/framework/fsm/StateJournal.h"

namespace {

using Framework::ISM;
using fsm_test::JournalState;
using fsm_test::journal;
using Journal = std::vector<std::string>;

// Removes the state "b" from its machine the first time it is updated.
class RemoverState : public JournalState {
public:
    // Records its own update before removing "b", which fixes the order in the journal. The cast
    // requires that the state was added to an ISM.
    void OnUpdate() override {
        JournalState::OnUpdate();
        static_cast<ISM*>(GetStateMachine())->Remove("b");
    }
};

class ISMTest : public fsm_test::JournalTest {};

TEST_F(ISMTest, AddInitialisesAndEntersOnce) {
    ISM machine;
    Framework::State* a = machine.Add<JournalState>("a");
    EXPECT_EQ(machine.Add<JournalState>("a"), a);
    EXPECT_EQ(machine.Get("a"), a);
    EXPECT_EQ(a->GetStateMachine(), &machine);
    EXPECT_EQ(fsm_test::statesMade, 1);
    EXPECT_EQ(journal, Journal({"a.Init", "a.Enter"}));
}

TEST_F(ISMTest, UpdateRunsEveryStateInOrderOfAddingWhileEnabled) {
    ISM machine;
    // Added as "b" then "a", so that order of adding cannot be confused with order by name.
    machine.Add<JournalState>("b");
    machine.Add<JournalState>("a");
    journal.clear();
    machine.OnUpdate();
    machine.enabled = false;
    machine.OnUpdate();
    machine.Remove("b");  // still works on a disabled machine
    machine.enabled = true;
    machine.OnUpdate();
    EXPECT_EQ(journal, Journal({"b.Update", "a.Update", "b.Destroy", "a.Update"}));
}

TEST_F(ISMTest, AStateRemovedDuringAnUpdateIsNotUpdatedAfterItsTeardown) {
    ISM machine;
    machine.Add<RemoverState>("a");
    machine.Add<JournalState>("b");
    journal.clear();
    // "a" removes "b" before its turn, so "b" is destroyed and then skipped within the same pass.
    // The next update tries the removal again and only logs an error.
    machine.OnUpdate();
    machine.OnUpdate();
    EXPECT_EQ(journal, Journal({"a.Update", "b.Destroy", "a.Update"}));
    EXPECT_EQ(eng::Log::Recent(1).at(0).text, "Can't find out state:b.");  // the second removal
}

TEST_F(ISMTest, RemoveOfAnUnknownNameIsReported) {
    ISM machine;
    machine.Remove("ghost");
    const auto lines = eng::Log::Recent(10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Can't find out state:ghost.");
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
}

TEST_F(ISMTest, TeardownDestroysEveryStateInOrderOfAdding) {
    ISM machine;
    machine.Add<JournalState>("b");
    machine.Add<JournalState>("a");
    journal.clear();
    machine.OnDestroy();
    // No state is left after the teardown, so this update must add nothing to the journal.
    machine.OnUpdate();
    EXPECT_EQ(journal, Journal({"b.Destroy", "a.Destroy"}));
    EXPECT_EQ(machine.Get("a"), nullptr);
}

}  // namespace
