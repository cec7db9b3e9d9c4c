#pragma once
// Raw input waiting for the next frame: pointer phases in screen pixels (origin top-left)
// from the mouse, touch or the automation driver, key presses, and the device back key.
// The pointer dispatcher drains it at the start of each frame and publishes what went
// down in that frame. On a desktop Escape is the back key as well.
#include <vector>

#include "platform/core/Math.h"
#include "platform/device/KeyChord.h"

namespace eng {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerInput {
    PointerPhase phase;
    Vec2 screen;         // pixels, origin top-left
    int pointerId = 0;   // 0 for the mouse, finger ids for touch
};

class InputQueue {
public:
    static void PushPointer(PointerInput input) { Pending().pointers.push_back(input); }
    static void PushBackKey() { Pending().backKey = true; }
    static void PushKey(const KeyChord& key) {
        Pending().keys.push_back(key);
        if (key.code == KeyCode::Escape && !key.ctrl && !key.alt && !key.shift) PushBackKey();
    }

    struct Frame {
        std::vector<PointerInput> pointers;
        std::vector<KeyChord> keys;
        bool backKey = false;
    };
    // Takes everything pushed since the last call.
    static Frame Take() {
        Frame frame;
        std::swap(frame, Pending());
        return frame;
    }

    // Whether the back key went down this frame (set by the dispatcher after Take).
    static bool backKeyDown() { return backKeyDown_; }
    static void SetBackKeyDown(bool down) { backKeyDown_ = down; }
    // The keys pressed this frame, in order (set by the dispatcher after Take).
    static const std::vector<KeyChord>& keysDown() { return KeysDown(); }
    static void SetKeysDown(std::vector<KeyChord> keys) { KeysDown() = std::move(keys); }
    // Whether a mouse button or a finger went down this frame (not the keyboard's own
    // presses, which use kKeyboardPointer).
    static bool pointerPressed() { return pointerPressed_; }
    static void SetPointerPressed(bool pressed) { pointerPressed_ = pressed; }

    // The pointer id of presses that the keyboard makes on a player's behalf.
    static constexpr int kKeyboardPointer = 1000;

private:
    static Frame& Pending() {
        static Frame frame;
        return frame;
    }
    static std::vector<KeyChord>& KeysDown() {
        static std::vector<KeyChord> keys;
        return keys;
    }
    static inline bool backKeyDown_ = false;
    static inline bool pointerPressed_ = false;
};

}  // namespace eng
