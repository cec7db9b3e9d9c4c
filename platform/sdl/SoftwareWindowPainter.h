#pragma once
// Paints the scene for a window whose renderer has no GPU behind it.
//
// SDL's software renderer would redraw the whole window every frame something moves,
// at several times the cost of pixman. Instead the frame is kept in a PixmanTarget of
// the window's size, drawn again only where it changed (RetainedFrame), and only the
// changed rectangles are copied into a streaming texture that the renderer puts on the
// window. Main thread only; the renderer must outlive the painter.
#include <memory>

#include "platform/render/PixmanTarget.h"
#include "platform/render/RetainedFrame.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SceneRenderer;

class SoftwareWindowPainter {
public:
    explicit SoftwareWindowPainter(SDL_Renderer* renderer);
    ~SoftwareWindowPainter();
    SoftwareWindowPainter(const SoftwareWindowPainter&) = delete;
    SoftwareWindowPainter& operator=(const SoftwareWindowPainter&) = delete;

    // Brings the kept frame up to date with the scene and puts it on the renderer's
    // target (the caller presents). False when no frame of that size can be made.
    bool Paint(SceneRenderer& scene, int width, int height, Color background);

private:
    bool Resize(int width, int height);
    void Upload(const PixelRect& rect);

    SDL_Renderer* renderer_;
    std::unique_ptr<PixmanTarget> target_;
    RetainedFrame retained_;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace eng
