#pragma once
// The device as the game sees it: screen size, the brightness of this application's
// window, vibration, the back key, the processor count, the screen sleep time-out and
// the multi-touch switch. Main thread only.
//
// Brightness is a value the renderer draws as a darkening layer over the whole frame
// (black at 1 - brightness); the system's own brightness setting is never touched.
// Vibration uses the back end's rumble (SDL's, platform/sdl) when the window has found a
// device for it, otherwise it writes one information line and does nothing.
#include <memory>
#include <string>

namespace eng {

class DeviceBackend;

class Device {
public:
    static constexpr int kSleepNever = -1;          // the screen never dims
    static constexpr int kSleepSystemSetting = -2;  // whatever the system does

    static int screenWidth();
    static int screenHeight();

    static float brightness() { return brightness_; }
    static void SetBrightness(float brightness);  // clamped to 0..1

    // The operating system's side of the device; null takes it away (before SDL stops).
    static void SetBackend(std::unique_ptr<DeviceBackend> backend);

    // Looks for a rumble device (the window calls it once SDL video is up); false when
    // there is none.
    static bool OpenVibrator();
    static void CloseVibrator();
    static void Vibrate(int milliseconds);

    // Opens a link with the desktop's handler; false with the reason in `error`.
    static bool OpenUrl(const std::string& url, std::string& error);

    // Whether the device back key went down this frame.
    static bool backKeyDown();

    // std::thread::hardware_concurrency(), which may be 0 when unknown; a test may
    // pretend another count (0 restores the real one).
    static int processorCount();
    static void OverrideProcessorCount(int count) { processorOverride_ = count; }

    // Seconds, kSleepNever or kSleepSystemSetting. "Never" keeps the screen saver off
    // while the window runs.
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int timeout);

    // Whether more than one finger at a time reaches the pointer dispatcher.
    static bool multiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // Back to the defaults (tests).
    static void Reset();

private:
    static inline float brightness_ = 1;
    static inline int processorOverride_ = 0;
    static inline int sleepTimeout_ = kSleepSystemSetting;
    static inline bool multiTouch_ = true;
};

}  // namespace eng
