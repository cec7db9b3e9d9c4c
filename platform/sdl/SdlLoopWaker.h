#pragma once
// Wakes the window's loop from SDL_WaitEventTimeout by pushing an event of its own,
// which the event pump counts like any other and otherwise ignores. Any thread.
namespace eng {

class SdlLoopWaker {
public:
    // Registers the waker with eng::Application (SDL's events must be up).
    static void Install();
    static void Uninstall();

private:
    static void Wake();
};

}  // namespace eng
