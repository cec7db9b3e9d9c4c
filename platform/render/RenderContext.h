#pragma once
// What a drawable component draws with. World coordinates (pixels, y up) go in; the
// context maps them to its target: the window's renderer (platform/sdl) or off-screen
// pixels drawn with pixman (PixmanRenderContext).
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace eng {

struct Vertex {
    Vec2 position;  // world
    Vec2 uv;        // 0..1 over the texture
    Color color;    // multiplied with the texture (premultiplied by nothing: straight alpha)
};

class RenderContext {
public:
    virtual ~RenderContext() = default;

    // Triangles: `indices` count is a multiple of 3. A null texture draws flat colour.
    virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;

    // A textured quad given by its four world corners (bottom-left, bottom-right,
    // top-right, top-left) and the matching uv rectangle (u0, v0 top-left .. u1, v1).
    void DrawQuad(const Texture* texture, const Vec2 corners[4], Vec2 uvMin, Vec2 uvMax, Color color) {
        const Vertex v[4] = {{corners[0], {uvMin.x, uvMax.y}, color},
                             {corners[1], {uvMax.x, uvMax.y}, color},
                             {corners[2], {uvMax.x, uvMin.y}, color},
                             {corners[3], {uvMin.x, uvMin.y}, color}};
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        DrawTriangles(texture, v, 4, kIndices, 6);
    }

    // Restricts drawing to a screen rectangle (pixels, origin top-left) until PopClip.
    // Clips nest by intersection.
    virtual void PushClip(Rect screenRect) = 0;
    virtual void PopClip() = 0;

    // Says which graphic the calls that follow come from, until the next BeginSource.
    // A context that keeps the frame's drawing uses it to recognise the same drawing in
    // the next frame; the others ignore it.
    virtual void BeginSource(const void* source) { (void)source; }

    // Size of the target in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace eng
