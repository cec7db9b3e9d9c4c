#include "progress/levels/PQGradeManager.h"

#include <gtest/gtest.h>

#include <string>

#include "game/defines/PQEventDefine.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::EventRecorder;
using progress_test::ProgressTest;

class PQGradeManagerTest : public ProgressTest {
protected:
    // A player at `grade` with `experience`, as start-up finds them.
    static PQGradeManager& StartAt(int grade, int experience) {
        eng::PlayerPrefs::SetInt("PQGameGrade", grade);
        eng::PlayerPrefs::SetInt("Experience", experience);
        eng::PlayerPrefs::Save();
        PQLocalDataManager::instance().LoadData();
        PQGradeManager& grades = PQGradeManager::instance();
        grades.OnInit();
        return grades;
    }
};

TEST_F(PQGradeManagerTest, ThresholdOfEachGradeComesFromItsBand) {
    const struct {
        int grade, need;
    } cases[] = {
        {1, 10},    {4, 10},    {5, 30},    {10, 30},   {11, 50},  {19, 50},  {20, 80},   {29, 80},
        {30, 200},  {39, 200},  {40, 360},  {49, 360},  {50, 580}, {59, 580}, {60, 830},  {69, 830},
        {70, 1300}, {79, 1300}, {80, 1780}, {89, 1780}, {90, 2740}, {99, 2740}, {100, 3500}, {101, 0},
        {500, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PQGradeManager::GetMaxExpForLevel(c.grade), c.need) << "grade " << c.grade;
    }
}

TEST_F(PQGradeManagerTest, ExperienceRaisesTheGradeAsFarAsItReaches) {
    const struct {
        int grade, experience, gain;
        int endGrade, endExperience;
    } cases[] = {
        {4, 9, 25, 5, 24},         // 34 pays grade 4's 10; 24 is short of grade 5's 30
        {1, 0, 100, 7, 0},         // 10 + 10 + 10 + 10 + 30 + 30
        {1, 0, 9, 1, 9},           // one short of the first step
        {1, 0, 10, 2, 0},          // exactly the first step
        {10, 29, 1, 11, 0},        // the last grade of a band pays that band's need
        {99, 0, 2740, 100, 0},
        {100, 3499, 1, 101, 0},    // the top of the ladder
        {100, 0, 10000, 101, 6500},
        {101, 6500, 5000, 101, 11500},  // the last grade keeps what it gains
        {3, 5, 0, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade) + " with " + std::to_string(c.experience) + " gaining " +
                     std::to_string(c.gain));
        Restart();
        PQGradeManager& grades = StartAt(c.grade, c.experience);
        grades.AddExp(c.gain);
        EXPECT_EQ(grades.currentLevel, c.endGrade);
        EXPECT_EQ(grades.currentExp, c.endExperience);
        // Mirrored into the player data, which is what gets saved.
        EXPECT_EQ(PQLocalDataManager::instance().PQPlayerGrade(), c.endGrade);
        EXPECT_EQ(PQLocalDataManager::instance().PQExperience(), c.endExperience);
    }
}

TEST_F(PQGradeManagerTest, MirrorAnnouncesOnlyAChangeOfExperienceAndSavesNothing) {
    PQGradeManager& grades = StartAt(4, 9);
    {
        EventRecorder events;
        grades.AddExp(1);  // grade 5 with 0: experience 9 -> 0 changes
        EXPECT_EQ(events.Count(PQEventDefine::UpdateUserInfo), 1);
    }
    {
        EventRecorder events;
        grades.AddExp(30);  // grade 6 with 0 again: the grade changes silently
        EXPECT_EQ(grades.currentLevel, 6);
        EXPECT_EQ(events.Count(PQEventDefine::UpdateUserInfo), 0);
    }
    EXPECT_EQ(OnDisk()->GetInt("PQGameGrade"), 4);  // saving is the caller's
}

TEST_F(PQGradeManagerTest, StoredGradeOutsideTheLadderIsBroughtInsideWithAWarning) {
    const struct {
        int stored, grade;
        bool warns;
    } cases[] = {{1, 1, false}, {101, 101, false}, {102, 101, true}, {0, 1, true}, {-3, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored grade " + std::to_string(c.stored));
        Restart();
        EXPECT_EQ(StartAt(c.stored, 40).currentLevel, c.grade);
        EXPECT_EQ(PQLocalDataManager::instance().PQPlayerGrade(), c.grade) << "the grade shown is the one in use";
        EXPECT_EQ(PQGradeManager::instance().currentExp, 40);
        EXPECT_EQ(Warnings().size(), c.warns ? 1u : 0u);
    }
}

}  // namespace
