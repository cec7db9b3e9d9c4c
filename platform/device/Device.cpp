/*
 * Answers the game's device queries from static settings, Screen and InputQueue, and forwards
 * operating-system work to one replaceable DeviceBackend. With no back end set, the calls that
 * need one fall back to a false result, a log line or no action.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/DeviceBackend.h"
#include "platform/device/InputQueue.h"

namespace eng {
namespace {

// Created empty on first use, so it is ready even for a caller that runs during static
// initialisation; SetBackend fills it.
std::unique_ptr<DeviceBackend>& Backend() {
    static std::unique_ptr<DeviceBackend> backend;
    return backend;
}

}  // namespace

int Device::screenWidth() { return Screen::width(); }
int Device::screenHeight() { return Screen::height(); }

void Device::SetBrightness(float brightness) { brightness_ = std::clamp(brightness, 0.0f, 1.0f); }

void Device::SetBackend(std::unique_ptr<DeviceBackend> backend) { Backend() = std::move(backend); }

bool Device::OpenVibrator() { return Backend() && Backend()->OpenVibrator(); }

void Device::CloseVibrator() {
    if (Backend()) Backend()->CloseVibrator();
}

void Device::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    // A missing back end and one that refuses both end in the log line below.
    if (Backend() && Backend()->Vibrate(milliseconds)) return;
    Log::Info("Vibrate " + std::to_string(milliseconds) + " ms: no vibration device");
}

bool Device::OpenUrl(const std::string& url, std::string& error) {
    if (Backend()) return Backend()->OpenUrl(url, error);
    error = "no link handler";
    return false;
}

bool Device::backKeyDown() { return InputQueue::backKeyDown(); }

int Device::processorCount() {
    if (processorOverride_ != 0) return processorOverride_;
    return static_cast<int>(std::thread::hardware_concurrency());
}

void Device::SetSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    // A value other than kSleepNever, a number of seconds included, leaves the screen saver to the
    // system.
    if (Backend()) Backend()->HoldScreenSaver(timeout == kSleepNever);
}

void Device::Reset() {
    brightness_ = 1;
    processorOverride_ = 0;
    sleepTimeout_ = kSleepSystemSetting;
    multiTouch_ = true;
}

}  // namespace eng
