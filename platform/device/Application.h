#pragma once
// Application-wide runtime settings and requests that the app loop reads:
//   targetFrameRate   frames per second the window paces itself to (-1: as fast as
//                     the display allows); the automation driver ignores it and runs
//                     fixed frames of 1/60 s
//   runInBackground   whether the window keeps running frames while it has lost focus
//   quitRequested     set by Quit(); the loop finishes the frame, sends the quit hooks
//                     and ends
// Pause and focus changes reach components through Engine::SendPause / SendFocus,
// which the window (and the driver's `background` command) call; nothing here sends them.
//
// The per-user data folder: --data-dir when given, else $XDG_DATA_HOME/klondike, else
// ~/.local/share/klondike. It is created the first time it is asked for.
//
// WakeLoop may be called from any thread: work handed to the main thread from another
// one (Core::Invoke) wakes the window's loop from its idle wait. Everything else is
// main thread only.
#include <atomic>
#include <filesystem>
#include <optional>

namespace eng {

class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps == 0 ? -1 : fps; }

    static bool runInBackground() { return runInBackground_; }
    static void SetRunInBackground(bool run) { runInBackground_ = run; }

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    // The folder given with --data-dir (empty: the platform's default).
    static void SetDataDir(std::optional<std::filesystem::path> folder);
    // The data folder, created if it does not exist yet (one error when it cannot be).
    static std::filesystem::path persistentDataPath();
    // Where the folder is, without creating it.
    static std::filesystem::path DataDir();

    // The window's loop installs how it is woken (null: nothing to wake, as under the
    // driver, whose frames never wait).
    static void SetLoopWaker(void (*waker)()) { loopWaker_.store(waker); }
    static void WakeLoop() {
        if (void (*waker)() = loopWaker_.load()) waker();
    }

    // Back to the defaults (tests).
    static void Reset();

private:
    static inline int targetFrameRate_ = 60;
    static inline bool runInBackground_ = false;
    static inline bool quitRequested_ = false;
    static inline std::optional<std::filesystem::path> dataDir_;
    static inline std::atomic<void (*)()> loopWaker_{nullptr};
};

}  // namespace eng
