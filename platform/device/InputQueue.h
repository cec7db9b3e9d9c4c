#pragma once
// Raw input waiting for the next frame: pointer phases in screen pixels (origin top-left)
// from the mouse, touch or the automation driver, and the device back key. The pointer
// dispatcher drains it at the start of each frame.
#include <vector>

#include "platform/core/Math.h"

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

    struct Frame {
        std::vector<PointerInput> pointers;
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

private:
    static Frame& Pending() {
        static Frame frame;
        return frame;
    }
    static inline bool backKeyDown_ = false;
};

}  // namespace eng
