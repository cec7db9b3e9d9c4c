#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/InputQueue.h"

namespace eng {
namespace {

SDL_Haptic* g_vibrator = nullptr;

}  // namespace

int Device::screenWidth() { return Screen::width(); }
int Device::screenHeight() { return Screen::height(); }

void Device::SetBrightness(float brightness) { brightness_ = std::clamp(brightness, 0.0f, 1.0f); }

bool Device::OpenVibrator() {
    if (g_vibrator) return true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    for (int i = 0; i < SDL_NumHaptics() && !g_vibrator; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            g_vibrator = haptic;
        } else if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
    if (!g_vibrator) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return g_vibrator != nullptr;
}

void Device::CloseVibrator() {
    if (!g_vibrator) return;
    SDL_HapticClose(g_vibrator);
    g_vibrator = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Device::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    if (g_vibrator && SDL_HapticRumblePlay(g_vibrator, 0.75f, static_cast<Uint32>(milliseconds)) == 0) return;
    Log::Info("Vibrate " + std::to_string(milliseconds) + " ms: no vibration device");
}

bool Device::backKeyDown() { return InputQueue::backKeyDown(); }

int Device::processorCount() {
    if (processorOverride_ != 0) return processorOverride_;
    return static_cast<int>(std::thread::hardware_concurrency());
}

void Device::SetSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    // Without a video subsystem there is no screen saver to hold off.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (timeout == kSleepNever) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Device::Reset() {
    brightness_ = 1;
    processorOverride_ = 0;
    sleepTimeout_ = kSleepSystemSetting;
    multiTouch_ = true;
}

}  // namespace eng
