#include "game/state/PlayerInfoData.h"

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
    // The read-out never shows a negative budget, and a budget that is already spent
    // does not end the game a second time.
    const bool hadSteps = m_MaxStep > 0;
    m_MaxStep = std::max(value, 0);
    UpdateInfo();
    if (hadSteps && m_MaxStep == 0) EventSystem::Broadcast(PQEventDefine::PQGameOverLose);
}

void PlayerInfoData::SetGameplayIndex(int value) {
    if (value == m_GameplayIndex) return;
    m_GameplayIndex = std::clamp(value, 0, 3);
    EventSystem::Broadcast(PQEventDefine::PQGameplayIndexEvent);
}

void PlayerInfoData::AdvanceClock(float frameSeconds) {
    // Someone set the clock directly (a new game, a test): carry on from there.
    if (static_cast<float>(m_ClockSeconds) != curGameTime) m_ClockSeconds = curGameTime;
    m_ClockSeconds += std::clamp(frameSeconds, 0.0f, kLongestClockFrame);
    curGameTime = static_cast<float>(m_ClockSeconds);
}

void PlayerInfoData::InitData() {
    ++m_GameSerial;
    curGameTime = 0;
    m_ClockSeconds = 0;
    SetMoveStep(0);
    SetGameScore(0);
}

void PlayerInfoData::UpdateInfo() { EventSystem::Broadcast(PQEventDefine::UpdateUserInfo); }
