/*
 * Drives rumble, the screen saver and the opening of URLs through SDL, where Vibrate reports false
 * until OpenVibrator has found a device that can rumble.
 */
#include "platform/sdl/SdlDeviceBackend.h"

#include <SDL.h>

namespace eng {

SdlDeviceBackend::~SdlDeviceBackend() { CloseVibrator(); }

bool SdlDeviceBackend::OpenVibrator() {
    // Initialising again would raise SDL's count for the haptic subsystem, which CloseVibrator
    // lowers only once.
    if (vibrator_) return true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    for (int i = 0; i < SDL_NumHaptics() && !vibrator_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        // SDL plays a rumble only on a device initialised for it, so one that fails either step is
        // closed and the search goes on.
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            vibrator_ = haptic;
        } else if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
    if (!vibrator_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return vibrator_ != nullptr;
}

void SdlDeviceBackend::CloseVibrator() {
    if (!vibrator_) return;
    SDL_HapticClose(vibrator_);
    vibrator_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlDeviceBackend::Vibrate(int milliseconds) {
    return vibrator_ && SDL_HapticRumblePlay(vibrator_, 0.75f, static_cast<Uint32>(milliseconds)) == 0;
}

void SdlDeviceBackend::HoldScreenSaver(bool hold) {
    // Without a video subsystem there is no screen saver to hold off.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (hold) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SdlDeviceBackend::OpenUrl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace eng
