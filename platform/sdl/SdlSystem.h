#pragma once
// SDL itself for the application: its subsystems and picture decoders started once at
// start-up and stopped once at the end. Main thread only.
#include <string>

namespace eng {

class SdlSystem {
public:
    // Starts the event system (and video, for a window) and the PNG and JPEG decoders,
    // and gives the device its SDL side (vibration, screen saver, links). A headless run
    // gets the silent audio driver. False, with the reason logged, when SDL cannot start.
    static bool Start(bool headless);
    // Stops what Start started; nothing when it never did.
    static void Stop();
    static bool started() { return s_Started; }
    // A small message window with an OK button that waits until it is closed (for what
    // must be said before there is a game window).
    static void ShowMessage(const char* title, const std::string& text);

private:
    static inline bool s_Started = false;
};

}  // namespace eng
