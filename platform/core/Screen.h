#pragma once
// The screen the game draws on, in pixels. The app sets it from the window or from
// --size; the root canvas reads it.
namespace eng {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
        ++generation_;
    }
    // Moves on every size change, so the canvas knows when to re-fit.
    static unsigned generation() { return generation_; }

private:
    static inline int width_ = 1080;
    static inline int height_ = 2340;
    static inline unsigned generation_ = 1;
};

}  // namespace eng
