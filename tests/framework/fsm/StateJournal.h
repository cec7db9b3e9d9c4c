#pragma once
// States for the machine tests that write every hook call, as "<name>.<hook>", into one
// journal shared by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/fsm/State.h"
#include "platform/core/Log.h"

namespace fsm_test {

inline std::vector<std::string> journal;
inline int statesMade = 0;

class JournalState : public Framework::State {
public:
    JournalState() { ++statesMade; }
    void OnInit() override { Note("Init"); }
    void OnEnter() override { Note("Enter"); }
    void OnExit() override { Note("Exit"); }
    void OnUpdate() override { Note("Update"); }
    void OnDestroy() override { Note("Destroy"); }

protected:
    void Note(const std::string& hook) { journal.push_back(GetName() + "." + hook); }
};

// A state that never lets its machine leave it.
class StickyState : public JournalState {
public:
    bool OnCondition(const std::string&) override {
        Note("Condition");
        return false;
    }
};

inline void ResetJournal() {
    journal.clear();
    statesMade = 0;
}

// Each machine test starts with an empty journal and an empty, quiet log.
class JournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetJournal();
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
    }
};

}  // namespace fsm_test
