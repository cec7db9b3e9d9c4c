/*
 * Drains SDL's event queue and turns what it finds into pointer phases and key presses for
 * InputQueue, pause and focus calls on Engine, or flags in the Result that Pump returns. Handle
 * sorts events by type and passes window, mouse and touch events to their own methods. The button
 * state, the finger map and the paused and focused flags last from one Pump to the next, so that
 * moves and releases can be matched to an earlier press and Engine hears of a state only when it
 * changes.
 */
#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include "platform/device/InputQueue.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace eng {

std::optional<KeyChord> KeyChordFromSdl(int keycode, unsigned modifiers, bool repeat) {
    KeyChord chord;
    bool arrow = false;
    switch (keycode) {
        case SDLK_ESCAPE: chord.code = KeyCode::Escape; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: chord.code = KeyCode::Return; break;
        case SDLK_SPACE: chord.code = KeyCode::Space; break;
        case SDLK_LEFT: chord.code = KeyCode::Left; arrow = true; break;
        case SDLK_RIGHT: chord.code = KeyCode::Right; arrow = true; break;
        case SDLK_UP: chord.code = KeyCode::Up; arrow = true; break;
        case SDLK_DOWN: chord.code = KeyCode::Down; arrow = true; break;
        case SDLK_F11: chord.code = KeyCode::F11; break;
        default:
            // SDL's letter key codes are the lower-case ASCII values, so SDLK_c gives 'a' + 2 =
            // 'c'. Shift does not change the letter and shows only in chord.shift.
            if (keycode < SDLK_a || keycode > SDLK_z) return std::nullopt;
            chord.code = KeyCode::Letter;
            chord.letter = static_cast<char>('a' + (keycode - SDLK_a));
            break;
    }
    // A held arrow walks on; any other key acts once per press.
    if (repeat && !arrow) return std::nullopt;
    chord.ctrl = (modifiers & KMOD_CTRL) != 0;
    chord.shift = (modifiers & KMOD_SHIFT) != 0;
    chord.alt = (modifiers & KMOD_ALT) != 0;
    return chord;
}

SdlEventPump::Result SdlEventPump::Pump() {
    Result result;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event, result);
        // Events that Handle ignores count too, such as the loop waker's SDL_USEREVENT.
        ++result.events;
    }
    return result;
}

void SdlEventPump::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void SdlEventPump::Handle(const SDL_Event& event, Result& result) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            result.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Focus goes before the pause and comes back after it, so Engine hears the two in
            // mirrored order.
            SetFocused(false);
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            SetFocused(true);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event, result);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleTouch(event);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_AC_BACK) {
                // This branch bypasses KeyChordFromSdl and its repeat filter, so a held back key
                // has to be filtered here.
                if (!event.key.repeat) InputQueue::PushBackKey();
            } else if (const std::optional<KeyChord> key =
                           KeyChordFromSdl(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0)) {
                InputQueue::PushKey(*key);
            }
            break;
        default:
            break;
    }
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& event, Result& result) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            result.redraw = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            result.resized = result.redraw = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(false);
            result.redraw = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            result.quit = true;
            break;
        default:
            break;
    }
}

void SdlEventPump::HandleMouse(const SDL_Event& event) {
    // Touch screens also send mouse events made from the touches; the touches count.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
        const Vec2 at = window_.WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        InputQueue::PushPointer({PointerPhase::Move, at, 0});
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = window_.WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down == mouseDown_) return;  // a release without a press (the press was outside)
    // The state changes only together with a pushed phase, so Down and Up strictly alternate for
    // pointer 0.
    mouseDown_ = down;
    InputQueue::PushPointer({down ? PointerPhase::Down : PointerPhase::Up, at, 0});
}

// Looks up the finger's pointer id, or gives a new finger the lowest free one from 1, as 0 is the
// mouse. With fingers on 1 and 2, lifting the first frees 1 for the next finger while the other
// keeps 2. On release the finger leaves the map, but its id is still returned for the Up phase.
int SdlEventPump::PointerIdFor(std::int64_t finger, bool release) {
    auto it = fingers_.find(finger);
    int id = 0;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The smallest id no finger now down uses.
        const auto inUse = [this](int candidate) {
            for (const auto& [other, used] : fingers_) {
                if (used == candidate) return true;
            }
            return false;
        };
        // With n fingers in the map this stops at n + 1 at the latest.
        for (id = 1; inUse(id);) ++id;
        fingers_[finger] = id;
    }
    if (release) fingers_.erase(finger);
    return id;
}

void SdlEventPump::HandleTouch(const SDL_Event& event) {
    const WindowViewport view = window_.viewport();
    // SDL gives touches as fractions of the window, so they are scaled to drawable pixels and then
    // moved by the viewport's corner. With a drawable 1000 wide and view.x at 100, x = 0.5 gives
    // 500 - 100 = 400; a touch on the left bar comes out negative.
    const Vec2 at{event.tfinger.x * static_cast<float>(window_.drawableWidth()) - static_cast<float>(view.x),
                  event.tfinger.y * static_cast<float>(window_.drawableHeight()) - static_cast<float>(view.y)};
    const std::int64_t finger = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN) {
        InputQueue::PushPointer({PointerPhase::Down, at, PointerIdFor(finger, false)});
    } else if (event.type == SDL_FINGERUP) {
        // Without this test a finger whose press was never seen would be given a fresh id by
        // PointerIdFor.
        if (fingers_.count(finger)) InputQueue::PushPointer({PointerPhase::Up, at, PointerIdFor(finger, true)});
    } else if (fingers_.count(finger)) {
        InputQueue::PushPointer({PointerPhase::Move, at, PointerIdFor(finger, false)});
    }
}

void SdlEventPump::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // Set before the call, so that paused() already gives the new state to anything Engine runs.
    paused_ = paused;
    Engine::Instance().SendPause(paused);
}

void SdlEventPump::SetFocused(bool focused) {
    // The flag starts true, so a first focus gain sends nothing.
    if (focused_ == focused) return;
    focused_ = focused;
    Engine::Instance().SendFocus(focused);
}

}  // namespace eng
