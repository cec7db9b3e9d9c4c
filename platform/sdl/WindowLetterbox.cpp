/*
 * Places the game's screen in a window, finds the strips left beside it and picks their colour.
 * Fit limits the screen's shape to the two aspect constants, Bars gets the strips by subtracting
 * any viewport from the window, and EdgeColour reads a drawn frame. The functions share no state;
 * the caller passes the viewport from one to the next.
 */
#include "platform/sdl/WindowLetterbox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Reorders the values it is given. For an even count it takes the upper of the two middle ones:
// 10, 20, 30, 40 gives index 2, so 30.
Uint8 Median(std::vector<Uint8>& values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

WindowViewport WindowLetterbox::Fit(int width, int height) {
    // At least one pixel each way, so the division below never has a zero divisor.
    WindowViewport view{0, 0, std::max(width, 1), std::max(height, 1)};
    const double aspect = static_cast<double>(view.w) / static_cast<double>(view.h);
    if (aspect > kWidestAspect) {
        // A window of 1920x1080 gives 1080 * 0.5625 = 607.5, rounded to 608, at x (1920 - 608) / 2
        // = 656.
        view.w = std::max(1, static_cast<int>(std::lround(view.h * kWidestAspect)));
        view.x = (std::max(width, 1) - view.w) / 2;
    } else if (aspect < kTallestAspect) {
        // A window of 1000x3000 gives 1000 / 0.4 = 2500 rows at y 250. An odd pixel left over goes
        // to the lower bar.
        view.h = std::max(1, static_cast<int>(std::lround(view.w / kTallestAspect)));
        view.y = (std::max(height, 1) - view.h) / 2;
    }
    return view;
}

std::vector<SDL_Rect> WindowLetterbox::Bars(const WindowViewport& viewport, int width, int height) {
    std::vector<SDL_Rect> bars;
    if (viewport.x > 0 || viewport.x + viewport.w < width) {
        bars.push_back({0, 0, viewport.x, height});
        bars.push_back({viewport.x + viewport.w, 0, width - viewport.x - viewport.w, height});
    } else if (viewport.y > 0 || viewport.y + viewport.h < height) {
        bars.push_back({0, 0, width, viewport.y});
        bars.push_back({0, viewport.y + viewport.h, width, height - viewport.y - viewport.h});
    }
    // A viewport touching one side, or reaching past the window, leaves a bar of zero or negative
    // size, which is dropped here.
    std::erase_if(bars, [](const SDL_Rect& bar) { return bar.w <= 0 || bar.h <= 0; });
    return bars;
}

SDL_Color WindowLetterbox::EdgeColour(SDL_Surface* frame, bool sideBars) {
    if (!frame || frame->w <= 0 || frame->h <= 0) return {0, 0, 0, 255};
    std::vector<Uint8> reds, greens, blues;
    const auto sample = [&](int x, int y) {
        Uint32 pixel = 0;
        const auto* at = static_cast<const Uint8*>(frame->pixels) + static_cast<std::ptrdiff_t>(y) * frame->pitch +
                         static_cast<std::ptrdiff_t>(x) * frame->format->BytesPerPixel;
        // Copying the bytes allows pixels of fewer than four bytes and avoids an unaligned read.
        std::memcpy(&pixel, at, frame->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, frame->format, &r, &g, &b);
        reds.push_back(r);
        greens.push_back(g);
        blues.push_back(b);
    };
    // True only when a lock was needed and taken, so the unlock below is always paired with one.
    const bool locked = SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) == 0;
    if (sideBars) {
        for (int y = 0; y < frame->h; ++y) {
            sample(0, y);
            sample(frame->w - 1, y);
        }
    } else {
        for (int x = 0; x < frame->w; ++x) {
            sample(x, 0);
            sample(x, frame->h - 1);
        }
    }
    if (locked) SDL_UnlockSurface(frame);
    return {Median(reds), Median(greens), Median(blues), 255};
}

}  // namespace eng
