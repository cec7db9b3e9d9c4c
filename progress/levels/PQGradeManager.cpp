#include "progress/levels/PQGradeManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "progress/playerdata/PQLocalDataManager.h"

void PQGradeManager::OnInit() {
    PQLocalDataManager& data = PQLocalDataManager::instance();
    const int stored = data.PQPlayerGrade();
    currentLevel = std::clamp(stored, kFirstGrade, kLastGrade);
    if (currentLevel != stored) {
        eng::Log::Warning("Stored grade " + std::to_string(stored) + " is outside the ladder; grade " +
                          std::to_string(currentLevel) + " is used");
        // The home tab shows the player data's grade: it shows the one in use.
        data.SetPQPlayerGrade(currentLevel);
    }
    currentExp = data.PQExperience();
}

void PQGradeManager::AddExp(int exp) {
    currentExp += exp;
    CheckLevelUp();
    AssLocalDataWithGrade();
}

int PQGradeManager::GetMaxExpForLevel(int level) {
    for (std::size_t band = 0; band < maxExpLvArr.size(); ++band) {
        if (maxExpLvArr[band] >= level) return maxExpArr[band];
    }
    return 0;  // beyond the ladder
}

void PQGradeManager::CheckLevelUp() {
    while (true) {
        const int need = GetMaxExpForLevel(currentLevel);
        // A need of 0 marks the last grade; spending it would loop for ever.
        if (need <= 0 || currentExp < need) return;
        currentExp -= need;
        currentLevel += 1;
    }
}

void PQGradeManager::AssLocalDataWithGrade() {
    PQLocalDataManager& data = PQLocalDataManager::instance();
    data.SetPQPlayerGrade(currentLevel);
    data.SetPQExperience(currentExp);
}
