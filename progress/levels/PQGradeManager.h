#pragma once
// The player grade: an experience ladder shown as "Lv." on the home panel.
//
// The grade and its experience live here while the game runs and are mirrored into the
// player data (PQLocalDataManager), which is what gets saved. Grades 1 to 100 need the
// experience of their band to rise; grade 101 is the last grade: experience keeps
// growing there but raises nothing. Main thread only.
#include <array>

#include "framework/core/Singleton.h"

class PQGradeManager : public Framework::Singleton<PQGradeManager> {
public:
    static constexpr int kFirstGrade = 1;
    static constexpr int kLastGrade = 101;

    // Band i covers the grades up to maxExpLvArr[i]; a grade of that band needs
    // maxExpArr[i] experience to reach the next one.
    static constexpr std::array<int, 12> maxExpLvArr{4, 10, 19, 29, 39, 49, 59, 69, 79, 89, 99, 100};
    static constexpr std::array<int, 12> maxExpArr{10, 30, 50, 80, 200, 360, 580, 830, 1300, 1780, 2740, 3500};

    int currentLevel = kFirstGrade;  // the grade
    int currentExp = 0;              // experience gathered toward the next grade

    // Takes grade and experience from the player data, which must be loaded first.
    // A stored grade outside 1..101 is brought inside with a warning.
    void OnInit();
    // Adds experience, raises the grade as far as it reaches and mirrors the result
    // into the player data (not saved: the caller saves).
    void AddExp(int exp);
    // Spends experience on grades while it covers the current grade's need; stops at
    // the last grade.
    void CheckLevelUp();
    // Copies grade (silently) and experience (announced when it changed) into the
    // player data.
    void AssLocalDataWithGrade();
    // The experience a grade needs to rise; 0 for the last grade and above.
    static int GetMaxExpForLevel(int level);

private:
    friend class Framework::Singleton<PQGradeManager>;
    PQGradeManager() = default;
};
