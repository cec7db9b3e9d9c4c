#pragma once
// A frame's drawing written down instead of drawn: every DrawTriangles call in order,
// with the picture it used, its vertices and indices, the clip it was drawn under and
// the screen pixels it can touch. Two frames' lists can then be compared (which calls
// changed, appeared, went or changed places) and a list can be drawn again, whole or
// only inside a rectangle.
//
// Each call is named by its source (the graphic that made it) and its place among that
// source's calls, so the same drawing is found again in the next frame even when other
// drawings came or went before it. The vertices and indices of all calls share two flat
// arrays, so a list reused frame after frame stops allocating once it has grown.
// Main thread only.
#include <cstdint>
#include <vector>

#include "platform/render/OpaqueCross.h"
#include "platform/render/PixelRect.h"
#include "platform/render/RenderContext.h"

namespace eng {

class DrawList {
public:
    struct Command {
        const void* source = nullptr;  // the graphic that drew it (compared, never followed)
        int part = 0;                  // its place among the source's calls this frame
        int piece = 0;                 // its place among the quads of a call kept quad by quad
        const Texture* texture = nullptr;  // alive only while the frame that drew it is
        std::uint64_t textureId = 0;       // 0: flat colour
        unsigned textureVersion = 0;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        bool clipped = false;
        Rect clip;          // screen pixels, already intersected with the enclosing clips
        PixelRect bounds;   // every pixel the call can change
    };

    void Clear();
    void Add(const void* source, int part, const Texture* texture, const Vertex* vertices, int vertexCount,
             const int* indices, int indexCount, const Rect* clip, int targetWidth, int targetHeight);

    const std::vector<Command>& commands() const { return commands_; }
    // Whether two calls (of this list and of `other`) draw exactly the same pixels.
    bool SameDrawing(const Command& mine, const DrawList& other, const Command& theirs) const;
    // The screen pixels that a call covers with opaque pixels, given a rectangle of its
    // picture that is opaque throughout (one of FrameContext::OpaqueParts): empty
    // unless the call is one upright quad in opaque colours. Kept a little inside, where
    // the filtering of the rectangle's edges cannot reach.
    PixelRect OpaqueCover(const Command& command, PictureInset opaque) const;
    // Draws one call again through `context`, under its own clip.
    void Replay(const Command& command, RenderContext& context) const;

private:
    void AddPiece(Command command, const Vertex* vertices, const int* indices, int indexCount, bool ownVertices,
                  const PixelRect& limit);

    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int targetHeight_ = 0;
    std::vector<int> kept_;  // the valid triangles of the call being added
};

}  // namespace eng
