#pragma once
// The device's operating-system side through SDL: the haptic subsystem's rumble, SDL's
// screen saver switch and its URL handler. SdlSystem plugs it in while SDL runs.
// Main thread only.
#include <string>

#include "platform/device/DeviceBackend.h"

struct _SDL_Haptic;

namespace eng {

class SdlDeviceBackend final : public DeviceBackend {
public:
    ~SdlDeviceBackend() override;

    bool OpenVibrator() override;
    void CloseVibrator() override;
    bool Vibrate(int milliseconds) override;
    void HoldScreenSaver(bool hold) override;
    bool OpenUrl(const std::string& url, std::string& error) override;

private:
    _SDL_Haptic* vibrator_ = nullptr;
};

}  // namespace eng
