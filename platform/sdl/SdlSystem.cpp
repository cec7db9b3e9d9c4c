#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/sdl/SdlDeviceBackend.h"

namespace eng {

bool SdlSystem::Start(bool headless) {
    if (s_Started) return true;
    // The silent device under the driver: sources still play and stop by clip length.
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 systems = headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    s_Started = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    Device::SetBackend(std::make_unique<SdlDeviceBackend>());
    return true;
}

void SdlSystem::Stop() {
    if (!s_Started) return;
    s_Started = false;
    Device::SetBackend(nullptr);  // closes the vibrator while SDL still runs
    IMG_Quit();
    SDL_Quit();
}

void SdlSystem::ShowMessage(const char* title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text.c_str(), nullptr);
}

}  // namespace eng
