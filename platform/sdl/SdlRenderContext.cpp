#include "platform/sdl/SdlRenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/sdl/ScaledCopyCache.h"
#include "platform/sdl/SdlPixels.h"

namespace eng {

// Lives as long as the Texture whose slot holds it; the SDL copy inside lives only as
// long as the context that made it.
struct SdlRenderContext::GpuCopy {
    SDL_Texture* texture = nullptr;
    SdlRenderContext* owner = nullptr;
};

namespace {

Uint8 ToByte(float channel) {
    const float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<Uint8>(scaled);
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace

SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        scaled_ = std::make_unique<ScaledCopyCache>(renderer_);
    }
}

SdlRenderContext::~SdlRenderContext() {
    for (GpuCopy* copy : copies_) {
        if (copy->texture) SDL_DestroyTexture(copy->texture);
        copy->texture = nullptr;
        copy->owner = nullptr;
    }
}

void SdlRenderContext::ReleaseCopy(void* pointer) {
    auto* copy = static_cast<GpuCopy*>(pointer);
    if (copy->owner) {
        copy->owner->copies_.erase(copy);
        if (copy->owner->scaled_) copy->owner->scaled_->Forget(copy);
        if (copy->texture) SDL_DestroyTexture(copy->texture);
    }
    delete copy;
}

std::size_t SdlRenderContext::scaledCopyCount() const { return scaled_ ? scaled_->size() : 0; }

void SdlRenderContext::BeginFrame(Color clear) {
    StartFrame();
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Clearing ignores the viewport: the bars start in the clear colour too.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    if (view_.w > 0 && view_.h > 0) {
        const SDL_Rect view{view_.x, view_.y, view_.w, view_.h};
        SDL_RenderSetViewport(renderer_, &view);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderContext::FillBars() {
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    if (view_.w <= 0 || view_.h <= 0) return;
    const std::vector<SDL_Rect> bars = WindowLetterbox::Bars(view_, outputW, outputH);
    if (bars.empty()) return;
    const bool sideBars = bars.front().h == outputH;
    // Only the frame's two edges are read back: a column or a row of pixels each.
    SDL_Surface* edges = SDL_CreateRGBSurfaceWithFormat(0, sideBars ? 2 : view_.w, sideBars ? view_.h : 2, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!edges) return;
    // Read with the whole output as the viewport, so that the rectangles mean the same
    // whatever SDL measures them from.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int right = view_.x + view_.w - 1, bottom = view_.y + view_.h - 1;
    const SDL_Rect first = sideBars ? SDL_Rect{view_.x, view_.y, 1, view_.h} : SDL_Rect{view_.x, view_.y, view_.w, 1};
    const SDL_Rect second = sideBars ? SDL_Rect{right, view_.y, 1, view_.h} : SDL_Rect{view_.x, bottom, view_.w, 1};
    auto* pixels = static_cast<Uint8*>(edges->pixels);
    const bool read = SDL_RenderReadPixels(renderer_, &first, SDL_PIXELFORMAT_RGBA32, pixels, edges->pitch) == 0 &&
                      SDL_RenderReadPixels(renderer_, &second, SDL_PIXELFORMAT_RGBA32, pixels + (sideBars ? 4 : edges->pitch),
                                           edges->pitch) == 0;
    const SDL_Color colour = read ? WindowLetterbox::EdgeColour(edges, sideBars) : SDL_Color{0, 0, 0, 255};
    SDL_FreeSurface(edges);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
    SDL_RenderFillRects(renderer_, bars.data(), static_cast<int>(bars.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Rect view{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderSetViewport(renderer_, &view);
}

SDL_Surface* SdlRenderContext::ReadOutput(std::string& error) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Rect previous;
    SDL_RenderGetViewport(renderer_, &previous);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
    if (view_.w > 0 && view_.h > 0) SDL_RenderSetViewport(renderer_, &previous);
    if (result != 0) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

void SdlRenderContext::StartFrame() {
    if (scaled_) scaled_->NextFrame();
    clips_.clear();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderContext::FillRect(Rect screenRect, Color color) {
    const int left = static_cast<int>(std::lround(screenRect.x));
    const int top = static_cast<int>(std::lround(screenRect.y));
    const SDL_Rect area{left, top, static_cast<int>(std::lround(screenRect.x + screenRect.w)) - left,
                        static_cast<int>(std::lround(screenRect.y + screenRect.h)) - top};
    if (area.w <= 0 || area.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

int SdlRenderContext::width() const {
    if (view_.w > 0 && view_.h > 0) return view_.w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderContext::height() const {
    if (view_.w > 0 && view_.h > 0) return view_.h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Texture* SdlRenderContext::MakeCopy(const Texture& texture) {
    const SurfacePtr pixels = SurfaceOver(texture.pixels());
    SDL_Texture* made = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels.get()) : nullptr;
    if (!made) {
        Log::Error("Picture \"" + texture.path() + "\" could not be put on the renderer: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

SDL_Texture* SdlRenderContext::GpuTextureFor(const Texture& texture) {
    if (!texture.hasPixels()) return nullptr;
    Texture::GpuCopy& slot = texture.gpuCopy();
    auto* copy = static_cast<GpuCopy*>(slot.texture);
    const bool ours = slot.context == this && copy && copy->owner == this;
    if (ours && copy->texture && slot.version == texture.version()) return copy->texture;
    if (!ours) {
        // Another context's copy (or one whose context has died): let it go first.
        if (slot.texture && slot.release) slot.release(slot.texture);
        copy = new GpuCopy{nullptr, this};
        copies_.insert(copy);
        slot.context = this;
        slot.texture = copy;
        slot.release = &SdlRenderContext::ReleaseCopy;
    }
    if (copy->texture) SDL_DestroyTexture(copy->texture);
    copy->texture = MakeCopy(texture);
    slot.version = texture.version();
    return copy->texture;
}

void SdlRenderContext::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount) {
    if (clipEmpty_ || vertexCount <= 0 || indexCount < 3) return;
    SDL_Texture* gpu = nullptr;
    if (texture) {
        gpu = GpuTextureFor(*texture);
        if (!gpu) return;
    }
    static std::vector<SDL_Vertex> converted;  // main thread only; reused to spare allocations
    converted.resize(static_cast<std::size_t>(vertexCount));
    const float flip = static_cast<float>(height());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        converted[i] = {{v.position.x, flip - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    // Upright rectangles (pictures, text, most slices) go through the renderer's copy,
    // which the software renderer does several times faster than its triangle filler.
    // Everything else, in order, goes through SDL_RenderGeometry.
    pending_.clear();
    const int whole = indexCount - indexCount % 3;
    const bool quads = whole % 6 == 0;
    for (int start = 0; start < whole; start += quads ? 6 : 3) {
        const int* group = indices + start;
        if (quads && DrawAsRect(texture, gpu, converted.data(), vertexCount, group)) continue;
        pending_.insert(pending_.end(), group, group + (quads ? 6 : 3));
    }
    FlushPending(gpu, converted.data(), vertexCount);
}

void SdlRenderContext::FlushPending(SDL_Texture* gpu, const SDL_Vertex* vertices, int vertexCount) {
    if (pending_.empty()) return;
    SDL_RenderGeometry(renderer_, gpu, vertices, vertexCount, pending_.data(), static_cast<int>(pending_.size()));
    pending_.clear();
}

bool SdlRenderContext::DrawAsRect(const Texture* texture, SDL_Texture* gpu, const SDL_Vertex* v, int vertexCount,
                                  const int* group) {
    // Two triangles (a, b, c) and (a, c, d) sharing the diagonal a-c.
    if (group[3] != group[0] || group[4] != group[2]) return false;
    const int ids[4] = {group[0], group[1], group[2], group[5]};
    for (int id : ids) {
        if (id < 0 || id >= vertexCount) return false;
    }
    const SDL_Vertex& a = v[ids[0]];
    const SDL_Vertex& b = v[ids[1]];
    const SDL_Vertex& c = v[ids[2]];
    const SDL_Vertex& d = v[ids[3]];
    const auto sameColour = [](const SDL_Color& x, const SDL_Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    if (!sameColour(a.color, b.color) || !sameColour(a.color, c.color) || !sameColour(a.color, d.color)) return false;
    // The corners, and the texture corners, each form an axis-aligned rectangle.
    const auto isRect = [](SDL_FPoint p, SDL_FPoint q, SDL_FPoint r, SDL_FPoint s) {
        return (p.x == q.x && r.x == s.x && q.y == r.y && s.y == p.y) ||
               (p.y == q.y && r.y == s.y && q.x == r.x && s.x == p.x);
    };
    if (!isRect(a.position, b.position, c.position, d.position) ||
        !isRect(a.tex_coord, b.tex_coord, c.tex_coord, d.tex_coord)) {
        return false;
    }
    // Opposite corners a and c span the rectangle.
    const float left = std::min(a.position.x, c.position.x);
    const float top = std::min(a.position.y, c.position.y);
    const SDL_FRect bounds{left, top, std::fabs(c.position.x - a.position.x), std::fabs(c.position.y - a.position.y)};
    if (bounds.w <= 0 || bounds.h <= 0) return true;  // nothing to draw
    FlushPending(gpu, v, vertexCount);  // what came before stays below
    if (!gpu) {
        SDL_SetRenderDrawColor(renderer_, a.color.r, a.color.g, a.color.b, a.color.a);
        SDL_RenderFillRectF(renderer_, &bounds);
        return true;
    }
    // Upright when u stays put along the edge where x does; otherwise a quarter turn.
    const bool upright = (a.position.x == b.position.x) == (a.tex_coord.x == b.tex_coord.x);
    const SDL_Vertex& atLeft = a.position.x == left ? a : c;
    const SDL_Vertex& atRight = a.position.x == left ? c : a;
    const SDL_Vertex& atTop = a.position.y == top ? a : c;
    const SDL_Vertex& atBottom = a.position.y == top ? c : a;
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    const float u0 = std::min(a.tex_coord.x, c.tex_coord.x), u1 = std::max(a.tex_coord.x, c.tex_coord.x);
    const float v0 = std::min(a.tex_coord.y, c.tex_coord.y), v1 = std::max(a.tex_coord.y, c.tex_coord.y);
    const int x0 = static_cast<int>(std::lround(u0 * w)), x1 = static_cast<int>(std::lround(u1 * w));
    const int y0 = static_cast<int>(std::lround(v0 * h)), y1 = static_cast<int>(std::lround(v1 * h));
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    int flip = SDL_FLIP_NONE;
    SDL_FRect dst = bounds;
    double angle = 0.0;
    if (upright) {
        // Snap the edges, not the origin and size, to whole pixels: pieces that share an
        // edge (the nine slices of a frame) then meet exactly, with no seam between them.
        const float snappedLeft = std::round(bounds.x), snappedTop = std::round(bounds.y);
        dst = {snappedLeft, snappedTop, std::round(bounds.x + bounds.w) - snappedLeft,
               std::round(bounds.y + bounds.h) - snappedTop};
        if (dst.w <= 0 || dst.h <= 0) return true;
        if (atLeft.tex_coord.x > atRight.tex_coord.x) flip |= SDL_FLIP_HORIZONTAL;
        if (atTop.tex_coord.y > atBottom.tex_coord.y) flip |= SDL_FLIP_VERTICAL;
    } else {
        // Turned a quarter clockwise on screen, the picture's u runs down and its v runs
        // to the left; the unturned rectangle has the sides swapped about the centre.
        angle = 90.0;
        dst = {left + (bounds.w - bounds.h) * 0.5f, top + (bounds.h - bounds.w) * 0.5f, bounds.h, bounds.w};
        if (atTop.tex_coord.x > atBottom.tex_coord.x) flip |= SDL_FLIP_HORIZONTAL;
        if (atLeft.tex_coord.y < atRight.tex_coord.y) flip |= SDL_FLIP_VERTICAL;
    }
    SDL_Texture* scaled = upright ? ScaledCopyFor(*texture, gpu, src, dst) : nullptr;
    SDL_Texture* drawn = scaled ? scaled : gpu;
    SDL_SetTextureColorMod(drawn, a.color.r, a.color.g, a.color.b);
    SDL_SetTextureAlphaMod(drawn, a.color.a);
    SDL_RenderCopyExF(renderer_, drawn, scaled ? nullptr : &src, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

SDL_Texture* SdlRenderContext::ScaledCopyFor(const Texture& texture, SDL_Texture* gpu, const SDL_Rect& src,
                                             const SDL_FRect& size) {
    if (!scaled_) return nullptr;
    const int w = static_cast<int>(size.w), h = static_cast<int>(size.h);
    if (w == src.w && h == src.h) return nullptr;  // drawn unscaled anyway
    // A renderer scale would change the size on the target after all.
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) return nullptr;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(gpu, &mode);
    // The context's own slot names the picture: it lives exactly as long as the picture
    // does on this renderer, and its release tells the cache to let go.
    ScaledCopyCache::Request request;
    request.owner = texture.gpuCopy().texture;
    request.version = texture.version();
    request.pixels = &texture.pixels();
    request.source = src;
    request.width = w;
    request.height = h;
    request.mode = mode;
    return scaled_->Find(request);
}

void SdlRenderContext::PushClip(Rect screenRect) {
    clips_.push_back(clips_.empty() ? screenRect : clips_.back().Intersect(screenRect));
    ApplyClip();
}

void SdlRenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlRenderContext::ApplyClip() {
    clipEmpty_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    // Whole pixels that the rectangle covers at least half of.
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.x + r.w));
    const int bottom = static_cast<int>(std::lround(r.y + r.h));
    if (right <= left || bottom <= top) {
        // SDL reads an empty clip rectangle as "no clip", so skip drawing ourselves.
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect clip{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer_, &clip);
}

PixelImage SdlRenderContext::ReadPixels(std::string& error) const {
    PixelImage pixels(width(), height());
    if (pixels.empty()) {
        error = "no memory for a copy of the frame";
        return pixels;
    }
    // Reading must see the whole target, whatever clip the frame left behind.
    SDL_Rect previous;
    const SDL_bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &previous);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pixels.stride());
    if (clipped) SDL_RenderSetClipRect(renderer_, &previous);
    if (result != 0) {
        error = SDL_GetError();
        return {};
    }
    return pixels;
}

}  // namespace eng
