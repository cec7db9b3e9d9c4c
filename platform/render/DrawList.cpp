#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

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
        // A corner that is not a number draws nothing; the others still may.
        if (!std::isfinite(p.x) || !std::isfinite(y)) continue;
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
    if (!any) return {};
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

// Within this of a whole number, a coordinate counts as whole.
constexpr float kWhole = 1e-3f;
bool WholeNumber(float v) { return std::fabs(v - std::round(v)) < kWhole; }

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
    // Only whole triangles whose corners exist are kept, as the renderer would draw them.
    kept_.clear();
    const int whole = indexCount - indexCount % 3;
    for (int i = 0; i < whole; i += 3) {
        const bool valid = std::all_of(indices + i, indices + i + 3, [&](int id) { return id >= 0 && id < vertexCount; });
        if (valid) kept_.insert(kept_.end(), indices + i, indices + i + 3);
    }
    if (kept_.empty()) return;
    Command command;
    command.source = source;
    command.part = part;
    command.texture = texture;
    command.textureId = texture ? texture->id() : 0;
    command.textureVersion = texture ? texture->version() : 0;
    if (clip) {
        command.clipped = true;
        command.clip = *clip;
    }
    const PixelRect limit = PixelRect{0, 0, targetWidth, targetHeight}.Intersect(
        clip ? ClipBounds(*clip) : PixelRect{0, 0, targetWidth, targetHeight});
    // A call of many quads (a particle system, a sliced frame) is kept quad by quad, as
    // the renderers draw it: one particle moving then changes its own few pixels, not
    // every pixel between the first particle and the last.
    const bool byQuad = static_cast<int>(kept_.size()) == whole && whole % 6 == 0 && whole > 6;
    const int pieceSize = byQuad ? 6 : static_cast<int>(kept_.size());
    for (int start = 0, piece = 0; start < static_cast<int>(kept_.size()); start += pieceSize, ++piece) {
        command.piece = piece;
        AddPiece(command, vertices, kept_.data() + start, pieceSize, byQuad, limit);
    }
}

void DrawList::AddPiece(Command command, const Vertex* vertices, const int* indices, int indexCount, bool ownVertices,
                        const PixelRect& limit) {
    command.firstVertex = static_cast<int>(vertices_.size());
    command.firstIndex = static_cast<int>(indices_.size());
    command.indexCount = indexCount;
    if (ownVertices) {
        // The quad's own corners only, numbered afresh from 0.
        int corners[6];
        int count = 0;
        for (int i = 0; i < indexCount; ++i) {
            const int* found = std::find(corners, corners + count, indices[i]);
            if (found == corners + count) {
                corners[count++] = indices[i];
                vertices_.push_back(vertices[indices[i]]);
            }
            indices_.push_back(static_cast<int>(std::find(corners, corners + count, indices[i]) - corners));
        }
        command.vertexCount = count;
    } else {
        // Vertex count as given by the caller: indices refer into the whole block.
        int highest = 0;
        for (int i = 0; i < indexCount; ++i) highest = std::max(highest, indices[i]);
        command.vertexCount = highest + 1;
        vertices_.insert(vertices_.end(), vertices, vertices + command.vertexCount);
        indices_.insert(indices_.end(), indices, indices + indexCount);
    }
    command.bounds = BoundsOf(vertices_.data() + command.firstVertex, indices_.data() + command.firstIndex, indexCount,
                              targetHeight_)
                         .Intersect(limit);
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

PixelRect DrawList::OpaqueCover(const Command& command, PictureInset opaque) const {
    if (opaque.none() || !command.texture || command.vertexCount != 4 || command.indexCount != 6) return {};
    const Vertex* v = vertices_.data() + command.firstVertex;
    const int* id = indices_.data() + command.firstIndex;
    // Both triangles together must make the quad (a, b, c) + (a, c, d).
    if (!(id[3] == id[0] && id[4] == id[2]) || id[1] == id[5]) return {};
    float left = v[0].position.x, right = left, bottom = v[0].position.y, top = bottom;
    float u0 = v[0].uv.x, u1 = u0, v0 = v[0].uv.y, v1 = v0;
    for (int i = 0; i < 4; ++i) {
        if (v[i].color.a < 1.0f) return {};
        left = std::min(left, v[i].position.x), right = std::max(right, v[i].position.x);
        bottom = std::min(bottom, v[i].position.y), top = std::max(top, v[i].position.y);
        u0 = std::min(u0, v[i].uv.x), u1 = std::max(u1, v[i].uv.x);
        v0 = std::min(v0, v[i].uv.y), v1 = std::max(v1, v[i].uv.y);
    }
    if (!(right > left) || !(top > bottom) || !(u1 > u0) || !(v1 > v0)) return {};
    for (int i = 0; i < 4; ++i) {
        // On the rectangle's corners, upright: u grows to the right, v downwards.
        const bool atLeft = v[i].position.x == left, atRight = v[i].position.x == right;
        const bool atTop = v[i].position.y == top, atBottom = v[i].position.y == bottom;
        if (!(atLeft || atRight) || !(atTop || atBottom)) return {};
        if (atLeft != (v[i].uv.x == u0) || atTop != (v[i].uv.y == v0)) return {};
    }
    // The opaque texels, as a share of the drawn part of the picture.
    const float w = static_cast<float>(command.texture->width()), h = static_cast<float>(command.texture->height());
    const float across = static_cast<float>(opaque.across), down = static_cast<float>(opaque.down);
    const float fromLeft = std::max(0.0f, (across / w - u0) / (u1 - u0));
    const float fromRight = std::max(0.0f, (u1 - (1.0f - across / w)) / (u1 - u0));
    const float fromTop = std::max(0.0f, (down / h - v0) / (v1 - v0));
    const float fromBottom = std::max(0.0f, (v1 - (1.0f - down / h)) / (v1 - v0));
    const float sizeX = right - left, sizeY = top - bottom;
    const float screenTop = static_cast<float>(targetHeight_) - top;
    // A texel and a pixel of margin: filtering blends a texel with its neighbours. A
    // picture drawn texel for pixel at whole pixels is copied, not filtered: no margin.
    const bool copied = WholeNumber(left) && WholeNumber(screenTop) && WholeNumber(u0 * w) && WholeNumber(v0 * h) &&
                        WholeNumber(sizeX) && WholeNumber(sizeY) && std::fabs(sizeX - (u1 - u0) * w) < kWhole &&
                        std::fabs(sizeY - (v1 - v0) * h) < kWhole;
    const float marginX = copied ? 0.0f : std::ceil(sizeX / ((u1 - u0) * w)) + 1.0f;
    const float marginY = copied ? 0.0f : std::ceil(sizeY / ((v1 - v0) * h)) + 1.0f;
    PixelRect cover{static_cast<int>(std::ceil(left + fromLeft * sizeX + marginX)),
                    static_cast<int>(std::ceil(screenTop + fromTop * sizeY + marginY)),
                    static_cast<int>(std::floor(right - fromRight * sizeX - marginX)),
                    static_cast<int>(std::floor(screenTop + sizeY - fromBottom * sizeY - marginY))};
    if (command.clipped) {
        const Rect& c = command.clip;
        cover = cover.Intersect({static_cast<int>(std::ceil(c.x)), static_cast<int>(std::ceil(c.y)),
                                 static_cast<int>(std::floor(c.x + c.w)), static_cast<int>(std::floor(c.y + c.h))});
    }
    return cover.empty() ? PixelRect{} : cover.Intersect(command.bounds);
}

void DrawList::Replay(const Command& command, RenderContext& context) const {
    if (command.clipped) context.PushClip(command.clip);
    // The kept indices count from the call's first vertex, as they did when it was made.
    context.DrawTriangles(command.texture, vertices_.data() + command.firstVertex, command.vertexCount,
                          indices_.data() + command.firstIndex, command.indexCount);
    if (command.clipped) context.PopClip();
}

}  // namespace eng
