#pragma once
// Keeps the game in play safe in the preference store, so that no way of ending the
// process loses it: under the key "SavedGame", one versioned JSON record (SavedGame).
//
// The game announces its changes on the event bus (a move counted, a prop used, the
// history cleared); each one marks the game as changed, and the first frame after it on
// which the board has settled (nothing flies, is dragged or dealt, no collect runs)
// writes the record and flushes the store: one transaction per save. Leaving the app
// for the background or quitting saves too, so the clock is kept; and while the game
// clock runs with nothing moving, the game is saved again every kClockSaveSeconds of
// it, so that a process killed meanwhile loses no more of the clock than that.
//
// The game manager arms the saver when a game begins or continues and disarms it (the
// record is deleted) when the game ends: another game, a win, a spent level budget,
// leaving it from the pause dialog.
//
// A stored record that cannot be read or describes no reachable board is moved aside
// under "SavedGame.broken", with one error in the log; the game then offers no continue.
#include <optional>
#include <string>

#include "framework/core/MonoSingleton.h"
#include "framework/events/EventListeners.h"
#include "game/manager/SavedGame.h"

class PQGameSaver : public Framework::MonoSingleton<PQGameSaver> {
public:
    static constexpr const char* kTypeName = "PQGameSaver";
    static constexpr const char* kKey = "SavedGame";
    static constexpr const char* kBrokenKey = "SavedGame.broken";
    static constexpr float kClockSaveSeconds = 10.0f;

    // Whether a game is stored (without judging it).
    static bool HasSavedGame();
    // The stored game if it is sound. A broken record is moved aside first.
    std::optional<SavedGame> SavedGameToContinue();

    // A game has begun or continued: it is saved from its next settled change on.
    // `changed` saves it at the first settled frame even before any move.
    void Arm(bool changed);
    // The game is over: nothing more is saved for it and the record is deleted.
    void Forget();
    bool armed() const { return m_Armed; }

    // Writes the game in play now (whatever its state) and flushes; false when no
    // board is bound.
    bool SaveNow();
    // Whether the board is at rest, so that what is read of it is what the player sees.
    static bool BoardSettled();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void MarkChanged();
    bool ShouldSave() const;
    bool ClockRanOn() const;
    static void MoveAside(const std::string& text, const std::string& reason);

    Framework::EventListeners m_Listeners;
    bool m_Armed = false;
    bool m_Changed = false;
    float m_SavedClock = 0;  // the game clock as the last save (or the arming) had it
};
