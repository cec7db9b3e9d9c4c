#pragma once
// Where the game's screen sits in a window of any size and shape.
//
// The layout is a phone in portrait, 1080 units wide: a window wider than 9:16 shows it
// at the window's full height with bars left and right, one taller than 2:5 at its full
// width with bars above and below; in between the screen is the whole window. The bars
// take the colour the frame shows at its edges beside them (the table's own background,
// as far as the eye can tell), not black. Main thread only.
#include <vector>

#include <SDL.h>

namespace eng {

struct WindowViewport {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowViewport&) const = default;
};

class WindowLetterbox {
public:
    static constexpr double kWidestAspect = 9.0 / 16.0;  // width / height
    static constexpr double kTallestAspect = 2.0 / 5.0;

    // The game's screen inside a drawable of `width` x `height` pixels, centred.
    static WindowViewport Fit(int width, int height);
    // The bars around `viewport` in a drawable of `width` x `height` (none, or two).
    static std::vector<SDL_Rect> Bars(const WindowViewport& viewport, int width, int height);
    // The colour of the bars for a frame (a surface of the viewport's size): the median,
    // channel by channel, of the frame's left and right pixel columns when the bars are
    // at the sides, of its top and bottom rows when they are above and below, so that a
    // card or a button touching the edge does not tint them.
    static SDL_Color EdgeColour(SDL_Surface* frame, bool sideBars);
};

}  // namespace eng
