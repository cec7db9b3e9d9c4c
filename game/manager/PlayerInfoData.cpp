/*
 * Holds the counters of the game in play and broadcasts their changes; the score and move setters
 * stay silent when the value is unchanged.
 */
#include "game/manager/PlayerInfoData.h"

#include <algorithm>

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"

using Framework::EventSystem;

void PlayerInfoData::SetGameScore(int value) {
    if (value == m_GameScore) return;
    m_GameScore = value;
    UpdateInfo();
}

void PlayerInfoData::SetMoveStep(int value) {
    if (value == m_MoveStep) return;
    m_MoveStep = value;
    UpdateInfo();
}

void PlayerInfoData::SetMaxStep(int value) {
    m_MaxStep = value;
    UpdateInfo();
    // A budget of zero or less loses the game.
    if (m_MaxStep <= 0) {
        m_MaxStep = 0;
        EventSystem::Broadcast(PQEventDefine::PQGameOverLose);
    }
}

void PlayerInfoData::SetGameplayIndex(int value) {
    if (value == m_GameplayIndex) return;
    // Kept within 0 to 3, so 7 becomes 3.
    m_GameplayIndex = std::clamp(value, 0, 3);
    EventSystem::Broadcast(PQEventDefine::PQGameplayIndexEvent);
}

void PlayerInfoData::InitData() {
    // Goes up for each game, even if the counters were already zero.
    ++m_GameSerial;
    curGameTime = 0;
    SetMoveStep(0);
    SetGameScore(0);
}

void PlayerInfoData::UpdateInfo() { EventSystem::Broadcast(PQEventDefine::UpdateUserInfo); }
