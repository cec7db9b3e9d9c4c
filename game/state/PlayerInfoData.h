#pragma once
// The record of the game in play (moves, score, the level's step budget, the clock) and
// the values screens hand to each other. Not persisted.
//
// GameScore, MoveStep and MaxStep are changed through their setters, which announce
// the change with UpdateUserInfo; code that bumps m_MoveStep or m_GameScore directly
// calls UpdateInfo afterwards. Setting MaxStep to 0 or below ends a level as lost.
#include "framework/core/Singleton.h"
#include "platform/core/Math.h"

class PlayerInfoData : public Framework::Singleton<PlayerInfoData> {
public:
    int GameScore() const { return m_GameScore; }
    // Stores the value; announces only a change.
    void SetGameScore(int value);
    int MoveStep() const { return m_MoveStep; }
    void SetMoveStep(int value);
    int MaxStep() const { return m_MaxStep; }
    // Stores the value (never below 0) and always announces it; the step that spends the
    // last of the budget raises PQGameOverLose, once.
    void SetMaxStep(int value);
    int GameplayIndex() const { return m_GameplayIndex; }
    // On a change stores the value clamped to 0..3 and raises PQGameplayIndexEvent.
    void SetGameplayIndex(int value);

    // A new game: the clock, moves and score go back to 0 and the game serial moves on.
    // MaxStep is left alone: the game screen sets it for level games.
    void InitData();
    // Tells one game from the next: it moves on at every new game (InitData), so a
    // screen can do what belongs to a game once, however often it is shown for it.
    int GameSerial() const { return m_GameSerial; }
    // Moves the game clock on by one frame. A frame counts at most kLongestClockFrame, so
    // time spent in the background (where no frames run) does not count, while the
    // window's loop, which sleeps on a quiet table until the clock's next second, loses
    // none; the seconds are summed in double precision so that long games read true to
    // the second.
    void AdvanceClock(float frameSeconds);
    static constexpr float kLongestClockFrame = 1.25f;

    // Raises UpdateUserInfo.
    void UpdateInfo();

    int m_MaxStep = 0;
    int m_MoveStep = 0;
    int m_GameScore = 0;
    eng::Vec2 coinEndPos{};
    eng::Vec2 propEndPos{};
    eng::Vec2 defineEndPos{};
    eng::Vec2 definePropEndPos{};
    int rewardType = 0;      // 0 coins, 1 a prop, anything else both
    int rewardPropType = 0;  // 0 joker, 1 magic wand, 2 undo, 3 hint
    int playtimes = 0;
    bool isInLoadingPanel = false;
    float curGameTime = 99999.0f;
    // A card flight of the move rules or of undo is running; card input waits.
    bool isCardMove = false;
    int welcomeAdCount = 0;
    float canvasLocalScalefact = 1.0f;
    bool gameiswin = false;
    int wonLevel = 0;  // the level a won level game was played at (set when the win is counted)
    bool isshowRate = false;
    int m_GameplayIndex = 0;

private:
    double m_ClockSeconds = 0;
    int m_GameSerial = 0;
    friend class Framework::Singleton<PlayerInfoData>;
    PlayerInfoData() = default;
};
