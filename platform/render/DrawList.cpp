#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
}

Rect PixelRect::ToRect() const {
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
            static_cast<float>(bottom - top)};
}

namespace {

// A pixel of margin round the vertices' extent: the renderers round edges to whole
// pixels, and a filled edge may reach into the pixel it only touches.
constexpr int kMargin = 1;

PixelRect BoundsOf(const Vertex* vertices, const int* indices, int indexCount, int targetHeight) {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool any = false;
    for (int i = 0; i < indexCount; ++i) {
        const Vec2 p = vertices[indices[i]].position;
        const float y = static_cast<float>(targetHeight) - p.y;  // world y runs up, the screen's down
        if (!any) {
            left = right = p.x;
            top = bottom = y;
            any = true;
            continue;
        }
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (!any || !std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) {
        return {};
    }
    // Far-off coordinates are cut to the screen before they are turned into ints.
    const auto clampToInt = [](float v) { return static_cast<int>(std::clamp(v, -1.0e7f, 1.0e7f)); };
    return {clampToInt(std::floor(left)) - kMargin, clampToInt(std::floor(top)) - kMargin,
            clampToInt(std::ceil(right)) + kMargin, clampToInt(std::ceil(bottom)) + kMargin};
}

PixelRect ClipBounds(const Rect& clip) {
    return {static_cast<int>(std::floor(clip.x)) - kMargin, static_cast<int>(std::floor(clip.y)) - kMargin,
            static_cast<int>(std::ceil(clip.x + clip.w)) + kMargin,
            static_cast<int>(std::ceil(clip.y + clip.h)) + kMargin};
}

bool SameClip(const DrawList::Command& a, const DrawList::Command& b) {
    if (a.clipped != b.clipped) return false;
    return !a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h);
}

}  // namespace

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::Add(const void* source, int part, const Texture* texture, const Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount, const Rect* clip, int targetWidth, int targetHeight) {
    targetHeight_ = targetHeight;
    if (vertexCount <= 0 || indexCount < 3) return;
    Command command;
    command.source = source;
    command.part = part;
    command.texture = texture;
    command.textureId = texture ? texture->id() : 0;
    command.textureVersion = texture ? texture->version() : 0;
    command.firstVertex = static_cast<int>(vertices_.size());
    command.vertexCount = vertexCount;
    command.firstIndex = static_cast<int>(indices_.size());
    // Only whole triangles whose corners exist are kept, as the renderer would draw them.
    const int whole = indexCount - indexCount % 3;
    for (int i = 0; i < whole; i += 3) {
        const bool valid = std::all_of(indices + i, indices + i + 3, [&](int id) { return id >= 0 && id < vertexCount; });
        if (valid) indices_.insert(indices_.end(), indices + i, indices + i + 3);
    }
    command.indexCount = static_cast<int>(indices_.size()) - command.firstIndex;
    if (command.indexCount == 0) return;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    command.bounds = BoundsOf(vertices, indices_.data() + command.firstIndex, command.indexCount, targetHeight);
    if (clip) {
        command.clipped = true;
        command.clip = *clip;
        command.bounds = command.bounds.Intersect(ClipBounds(*clip));
    }
    command.bounds = command.bounds.Intersect({0, 0, targetWidth, targetHeight});
    commands_.push_back(command);
}

bool DrawList::SameDrawing(const Command& mine, const DrawList& other, const Command& theirs) const {
    if (mine.textureId != theirs.textureId || mine.textureVersion != theirs.textureVersion) return false;
    if (mine.vertexCount != theirs.vertexCount || mine.indexCount != theirs.indexCount) return false;
    if (!SameClip(mine, theirs) || !(mine.bounds == theirs.bounds)) return false;
    const Vertex* a = vertices_.data() + mine.firstVertex;
    const Vertex* b = other.vertices_.data() + theirs.firstVertex;
    for (int i = 0; i < mine.vertexCount; ++i) {
        if (!(a[i].position == b[i].position) || !(a[i].uv == b[i].uv) || !(a[i].color == b[i].color)) return false;
    }
    const std::size_t indexBytes = static_cast<std::size_t>(mine.indexCount) * sizeof(int);
    return std::memcmp(indices_.data() + mine.firstIndex, other.indices_.data() + theirs.firstIndex, indexBytes) == 0;
}

bool DrawList::FillsRect(const Command& command, const PixelRect& rect) const {
    if (command.vertexCount != 4 || command.indexCount != 6) return false;
    const Vertex* v = vertices_.data() + command.firstVertex;
    float left = v[0].position.x, right = left, bottom = v[0].position.y, top = bottom;
    for (int i = 0; i < 4; ++i) {
        if (v[i].color.a < 1.0f) return false;
        left = std::min(left, v[i].position.x), right = std::max(right, v[i].position.x);
        bottom = std::min(bottom, v[i].position.y), top = std::max(top, v[i].position.y);
    }
    for (int i = 0; i < 4; ++i) {
        const bool onSide = v[i].position.x == left || v[i].position.x == right;
        const bool onEnd = v[i].position.y == bottom || v[i].position.y == top;
        if (!onSide || !onEnd) return false;  // turned or skewed
    }
    // Both triangles together must make the quad, not one triangle twice.
    const int* id = indices_.data() + command.firstIndex;
    if (!(id[3] == id[0] && id[4] == id[2]) || id[1] == id[5]) return false;
    const float screenTop = static_cast<float>(targetHeight_) - top;
    const float screenBottom = static_cast<float>(targetHeight_) - bottom;
    // Whole pixels that the quad covers entirely, as the renderers round its edges.
    const PixelRect covered{static_cast<int>(std::ceil(left)), static_cast<int>(std::ceil(screenTop)),
                            static_cast<int>(std::floor(right)), static_cast<int>(std::floor(screenBottom))};
    if (command.clipped) return false;
    return covered.left <= rect.left && covered.top <= rect.top && covered.right >= rect.right &&
           covered.bottom >= rect.bottom;
}

void DrawList::Replay(const Command& command, RenderContext& context) const {
    if (command.clipped) context.PushClip(command.clip);
    // The kept indices count from the call's first vertex, as they did when it was made.
    context.DrawTriangles(command.texture, vertices_.data() + command.firstVertex, command.vertexCount,
                          indices_.data() + command.firstIndex, command.indexCount);
    if (command.clipped) context.PopClip();
}

}  // namespace eng
