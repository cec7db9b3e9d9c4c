#pragma once
// The render context over an SDL_Renderer: the window's and the off-screen one share it.
//
// Triangles go through SDL_RenderGeometry with straight alpha blending. Each Texture
// gets its GPU copy lazily, cached in Texture::gpuCopy() and remade when the texture's
// version moves on. When the context dies it destroys every copy it made and leaves the
// textures' cache slots inert, so a texture that outlives the renderer never calls into
// it. The renderer itself belongs to the caller and must outlive this context.
//
// On the software renderer, upright pictures drawn at another size than their own are
// drawn from copies scaled once and kept (see ScaledCopyCache), since scaling a blended
// copy there costs many times what a plain blended copy does.
// Main thread only.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/FrameContext.h"
#include "platform/sdl/WindowLetterbox.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class ScaledCopyCache;

class SdlRenderContext : public FrameContext {
public:
    explicit SdlRenderContext(SDL_Renderer* renderer);
    ~SdlRenderContext() override;
    SdlRenderContext(const SdlRenderContext&) = delete;
    SdlRenderContext& operator=(const SdlRenderContext&) = delete;

    void BeginFrame(Color clear) override;
    void StartFrame() override;
    // Draws into `view` of the output from the next frame on: the context's size is the
    // view's, and BeginFrame clears the whole output, bars included. An empty view (the
    // default) is the whole output.
    void SetViewport(const WindowViewport& view) { view_ = view; }
    // After the scene is drawn: fills the bars around the view with the colour at the
    // frame's edges beside them (see WindowLetterbox).
    void FillBars();
    // The whole output, bars included, as a new RGBA32 surface (the caller frees it).
    SDL_Surface* ReadOutput(std::string& error) const;
    void FillRect(Rect screenRect, Color color) override;

    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void PushClip(Rect screenRect) override;
    void PopClip() override;
    int width() const override;
    int height() const override;

    PixelImage ReadPixels(std::string& error) const override;

    SDL_Renderer* renderer() const { return renderer_; }
    // How many GPU copies this context holds (tests, statistics).
    std::size_t cachedTextureCount() const { return copies_.size(); }
    // How many scaled copies this context holds; always 0 off the software renderer.
    std::size_t scaledCopyCount() const;

    struct GpuCopy;  // one texture's copy on this renderer

private:
    SDL_Texture* GpuTextureFor(const Texture& texture);
    SDL_Texture* MakeCopy(const Texture& texture);
    // Draws one quad of an index list as an upright rectangle when it is one.
    bool DrawAsRect(const Texture* texture, SDL_Texture* gpu, const SDL_Vertex* vertices, int vertexCount,
                    const int* group);
    // Draws the triangles gathered so far.
    void FlushPending(SDL_Texture* gpu, const SDL_Vertex* vertices, int vertexCount);
    // The kept copy of `src` scaled to `size`, or null to scale while drawing.
    SDL_Texture* ScaledCopyFor(const Texture& texture, SDL_Texture* gpu, const SDL_Rect& src, const SDL_FRect& size);
    void ApplyClip();
    static void ReleaseCopy(void* copy);

    SDL_Renderer* renderer_;
    std::unordered_set<GpuCopy*> copies_;
    std::unique_ptr<ScaledCopyCache> scaled_;  // software renderer only
    WindowViewport view_;  // where the frame goes on the output; empty: all of it
    std::vector<int> pending_;  // triangles waiting for SDL_RenderGeometry
    std::vector<Rect> clips_;  // intersected clips, screen pixels, innermost last
    bool clipEmpty_ = false;   // the innermost clip has no area: draw nothing
};

}  // namespace eng
