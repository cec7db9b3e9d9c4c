#pragma once
// What the device needs from the operating system: a rumble motor, the screen saver and
// the desktop's handler for links. The SDL back end (platform/sdl) plugs one in while
// SDL runs; without one there is no vibrator, no screen saver to hold off and no link
// handler. Main thread only.
#include <string>

namespace eng {

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;

    // Looks for a rumble device; false when there is none.
    virtual bool OpenVibrator() = 0;
    virtual void CloseVibrator() = 0;
    // False when no vibrator is open or it refused.
    virtual bool Vibrate(int milliseconds) = 0;
    // Keeps the screen from dimming (true) or leaves it to the system (false).
    virtual void HoldScreenSaver(bool hold) = 0;
    // Opens the link with the desktop's handler; false with the reason in `error`.
    virtual bool OpenUrl(const std::string& url, std::string& error) = 0;
};

}  // namespace eng
