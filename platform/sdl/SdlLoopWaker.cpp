/*
 * Hands Application a wake function that queues a blank SDL user event, until Uninstall replaces
 * it with null.
 */
#include "platform/sdl/SdlLoopWaker.h"

#include <SDL.h>

#include "platform/device/Application.h"

namespace eng {

void SdlLoopWaker::Install() { Application::SetLoopWaker(&SdlLoopWaker::Wake); }

void SdlLoopWaker::Uninstall() { Application::SetLoopWaker(nullptr); }

void SdlLoopWaker::Wake() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

}  // namespace eng
