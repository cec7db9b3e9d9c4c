#pragma once
// Turns SDL events into the engine's input and application events:
//   mouse (left button) and touch  -> InputQueue pointer phases, in the game screen's
//                                     pixels with the origin at its top-left corner inside
//                                     the window's bars (touch ids from 1, mouse 0)
//   the keys of KeyChord           -> InputQueue key presses (Escape is the back key too)
//   the Android back key           -> InputQueue back key
//   minimised / hidden / restored  -> Engine::SendPause
//   focus gained / lost            -> Engine::SendFocus
//   window closed, app terminating -> quit (the caller runs the normal quit)
// The mouse moves the pointer only while its button is held, as a finger would.
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>

#include "platform/device/KeyChord.h"

union SDL_Event;

namespace eng {

// The chord of an SDL key press (`keycode` an SDL_Keycode, `modifiers` its SDL_Keymod
// bits); none for a key the game does not use, and for the auto-repeat of any key but
// an arrow.
std::optional<KeyChord> KeyChordFromSdl(int keycode, unsigned modifiers, bool repeat);

class SdlWindow;
struct PointerInput;

class SdlEventPump {
public:
    struct Result {
        bool quit = false;
        bool redraw = false;   // the window was exposed or resized
        bool resized = false;  // the drawable size may have changed
        int events = 0;        // how many events were handled
    };

    explicit SdlEventPump(SdlWindow& window) : window_(window) {}

    // Handles every event waiting now.
    Result Pump();
    // Sleeps until an event waits (left for the next Pump) or `milliseconds` pass.
    void WaitForEvent(int milliseconds);

    // Handles one event (also for tests that push synthetic events).
    void Handle(const SDL_Event& event, Result& result);

    bool paused() const { return paused_; }
    bool focused() const { return focused_; }

private:
    void HandleWindowEvent(const SDL_Event& event, Result& result);
    void HandleMouse(const SDL_Event& event);
    void HandleTouch(const SDL_Event& event);
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    int PointerIdFor(std::int64_t finger, bool release);

    SdlWindow& window_;
    bool paused_ = false;
    bool focused_ = true;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
};

}  // namespace eng
