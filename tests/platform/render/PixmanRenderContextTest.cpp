#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/PixmanTarget.h"
#include "platform/sdl/OffscreenTarget.h"
#include "tests/platform/render/RenderFixture.h"

namespace {

using eng::Color;
using eng::PixelRect;
using eng::Vec2;
using rendertest::Near;
using rendertest::Picture;
using rendertest::Rgba;

constexpr int kSize = 64;
const Color kBackground{51 / 255.0f, 77 / 255.0f, 102 / 255.0f, 1};
const Rgba kBackgroundRgba{51, 77, 102, 255};
constexpr Color kWhite{1, 1, 1, 1};

// Red runs along x and green down y: smooth, so both renderers' filters agree inside it,
// yet a shifted, mirrored or turned copy shows.
eng::TexturePtr Gradient(int w, int h) {
    return Picture(w, h, [w, h](int x, int y) {
        return Rgba{(x * 240) / (w - 1) + 8, (y * 240) / (h - 1) + 8, 100, 255};
    });
}

// Text-like: every pixel white, the alpha rising along x.
eng::TexturePtr Glyph(int w, int h) {
    return Picture(w, h, [w](int x, int) { return Rgba{255, 255, 255, (x * 255) / (w - 1)}; });
}

// The pictures the scenes draw, made afresh for each test.
struct Pictures {
    eng::TexturePtr gradient = Gradient(16, 16);
    eng::TexturePtr big = Gradient(32, 32);
    eng::TexturePtr tall = Gradient(16, 24);
    eng::TexturePtr glyph = Glyph(16, 16);
    // A card: opaque but for its corners, cut away where x + y < 3 (the outermost texel
    // of each half see-through).
    eng::TexturePtr card = Picture(14, 20, [](int x, int y) {
        const int dx = std::min(x, 13 - x), dy = std::min(y, 19 - y);
        return Rgba{(x * 200) / 13 + 20, (y * 200) / 19 + 20, 90, dx + dy < 2 ? 0 : dx + dy < 3 ? 128 : 255};
    });
    // Corners, edges and middle of a frame, each slice one shade of its own.
    eng::TexturePtr frame = Picture(12, 12, [](int x, int y) {
        const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
        const int shade = edgeX && edgeY ? 220 : edgeX || edgeY ? 160 : 90;
        return Rgba{shade, shade / 2, 255 - shade, 255};
    });
};

// Draws `texture` with its bottom-left, bottom-right, top-right and top-left corners at
// the given screen points (pixels, y down).
void Quad(eng::RenderContext& context, const eng::Texture* texture, const std::array<Vec2, 4>& screen, Color color,
          Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) {
    const float h = static_cast<float>(context.height());
    const Vec2 world[4] = {{screen[0].x, h - screen[0].y},
                           {screen[1].x, h - screen[1].y},
                           {screen[2].x, h - screen[2].y},
                           {screen[3].x, h - screen[3].y}};
    context.DrawQuad(texture, world, uvMin, uvMax, color);
}

// Upright over the screen rectangle (left, top, width, height).
void Upright(eng::RenderContext& context, const eng::Texture* texture, eng::Rect r, Color color = kWhite,
             Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) {
    Quad(context, texture, {{{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}}}, color, uvMin,
         uvMax);
}

// The corners of a w x h picture turned clockwise on screen by `degrees` about `centre`.
std::array<Vec2, 4> TurnedCorners(Vec2 centre, float w, float h, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const Vec2 offsets[4] = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i) {
        corners[i] = {centre.x + offsets[i].x * c - offsets[i].y * s, centre.y + offsets[i].x * s + offsets[i].y * c};
    }
    return corners;
}

// A frame of nine slices in one call, as a sliced image draws it: a 4x4 grid of corners,
// the picture's `border` texels at each edge drawn `edge` pixels wide.
void NineSlices(eng::RenderContext& context, const eng::Texture& texture, eng::Rect r, float border, float edge) {
    const float h = static_cast<float>(context.height());
    const float xs[4] = {r.x, r.x + edge, r.x + r.w - edge, r.x + r.w};
    const float ys[4] = {r.y + r.h, r.y + r.h - edge, r.y + edge, r.y};  // bottom up, screen y
    const float us[4] = {0, border / texture.width(), 1 - border / texture.width(), 1};
    const float vs[4] = {1, 1 - border / texture.height(), border / texture.height(), 0};
    eng::Vertex vertices[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) vertices[row * 4 + col] = {{xs[col], h - ys[row]}, {us[col], vs[row]}, kWhite};
    }
    int indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int a = row * 4 + col;
            for (int i : {a, a + 1, a + 5, a, a + 5, a + 4}) indices[n++] = i;
        }
    }
    context.DrawTriangles(&texture, vertices, 16, indices, 54);
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<Rgba> at;
    Rgba operator()(int x, int y) const { return at[static_cast<std::size_t>(y * w + x)]; }
};

Pixels Read(const eng::FrameContext& context) {
    std::string error;
    const eng::PixelImage surface = context.ReadPixels(error);
    EXPECT_FALSE(surface.empty()) << error;
    Pixels pixels;
    if (surface.empty()) return pixels;
    pixels.w = surface.width();
    pixels.h = surface.height();
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) pixels.at.push_back(rendertest::PixelAt(surface, x, y));
    }
    return pixels;
}

bool Inside(const std::vector<PixelRect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(),
                       [x, y](const PixelRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

// Every pixel of `a` within `tolerance` of `b` per channel, except those in `skip`.
::testing::AssertionResult Agree(const Pixels& a, const Pixels& b, int tolerance,
                                 const std::vector<PixelRect>& skip = {}) {
    if (a.w != b.w || a.h != b.h || a.at.empty()) return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0, worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            if (Inside(skip, x, y)) continue;
            const Rgba p = a(x, y), q = b(x, y);
            const int diff = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            if (diff <= tolerance) continue;
            ++differing;
            if (diff > worst) worst = diff, worstX = x, worstY = y;
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ; worst at " << worstX << "," << worstY << ": "
                                         << a(worstX, worstY) << " against " << b(worstX, worstY);
}

class PixmanRenderContextTest : public ::testing::Test {
public:
    void SetUp() override {
        eng::Log::SetEcho(false);
        // The window's renderer filters scaled pictures linearly; so must the reference.
        const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
        savedQuality_ = quality ? quality : "";
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        ASSERT_TRUE(pixman_.ok());
    }
    void TearDown() override {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, savedQuality_.empty() ? nullptr : savedQuality_.c_str());
    }

    eng::PixmanRenderContext& context() { return pixman_.context(); }

    eng::PixmanTarget pixman_{kSize, kSize};
    Pictures pictures_;

private:
    std::string savedQuality_;
};

// --- the two renderers agree ------------------------------------------------------

using Scene = std::function<void(eng::RenderContext&, const Pictures&)>;

struct AgreeCase {
    const char* name;
    Scene draw;
    // Left out of the comparison: edges that one renderer fades and the other does not.
    std::vector<PixelRect> edges = {};
};

void PrintTo(const AgreeCase& c, std::ostream* out) { *out << c.name; }

class RenderersAgree : public PixmanRenderContextTest, public ::testing::WithParamInterface<AgreeCase> {};

// The one-pixel rim just inside the screen rectangle (left, top, right, bottom).
std::vector<PixelRect> Rim(int left, int top, int right, int bottom) {
    return {{left, top, right, top + 1}, {left, bottom - 1, right, bottom}, {left, top, left + 1, bottom},
            {right - 1, top, right, bottom}};
}

// Drawn twice on the window's renderer, so that a scaled picture comes from its kept
// copy as it does from the second frame on.
TEST_P(RenderersAgree, OnEveryPixel) {
    eng::OffscreenTarget sdl(kSize, kSize);
    ASSERT_TRUE(sdl.ok());
    for (int frame = 0; frame < 2; ++frame) {
        sdl.context().BeginFrame(kBackground);
        GetParam().draw(sdl.context(), pictures_);
    }
    context().BeginFrame(kBackground);
    GetParam().draw(context(), pictures_);
    EXPECT_TRUE(Agree(Read(context()), Read(sdl.context()), 3, GetParam().edges)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderersAgree,
    ::testing::Values(
        AgreeCase{"an opaque picture at its own size",
                  [](eng::RenderContext& c, const Pictures& p) { Upright(c, p.gradient.get(), {10, 12, 16, 16}); }},
        AgreeCase{"scaled up, at fractional edges",
                  [](eng::RenderContext& c, const Pictures& p) { Upright(c, p.gradient.get(), {8.4f, 7.6f, 40.3f, 44.5f}); }},
        AgreeCase{"scaled down",
                  [](eng::RenderContext& c, const Pictures& p) { Upright(c, p.big.get(), {10, 10, 20, 18}); }},
        AgreeCase{"part of a picture, at its own size and scaled",
                  [](eng::RenderContext& c, const Pictures& p) {
                      Upright(c, p.big.get(), {4, 4, 16, 16}, kWhite, {0.25f, 0.25f}, {0.75f, 0.75f});
                      Upright(c, p.big.get(), {24, 24, 36, 30}, kWhite, {0.5f, 0}, {1, 0.5f});
                  }},
        AgreeCase{"hanging off the target's edges",
                  [](eng::RenderContext& c, const Pictures& p) {
                      Upright(c, p.gradient.get(), {-6, -5, 16, 16});
                      Upright(c, p.gradient.get(), {40, 44, 40, 36});
                  }},
        AgreeCase{"faded",
                  [](eng::RenderContext& c, const Pictures& p) {
                      Upright(c, p.gradient.get(), {10, 12, 16, 16}, {1, 1, 1, 0.5f});
                      Upright(c, p.gradient.get(), {30, 20, 30, 24}, {1, 1, 1, 0.3f});
                  }},
        AgreeCase{"tinted, and tinted and faded",
                  [](eng::RenderContext& c, const Pictures& p) {
                      Upright(c, p.gradient.get(), {4, 4, 16, 16}, {1, 0.6f, 0.3f, 1});
                      Upright(c, p.gradient.get(), {24, 24, 32, 32}, {0.4f, 1, 0.7f, 0.6f});
                  }},
        AgreeCase{"a white picture drawn in a colour",
                  [](eng::RenderContext& c, const Pictures& p) {
                      Upright(c, p.glyph.get(), {4, 4, 16, 16}, {1, 0.8f, 0.2f, 1});
                      Upright(c, p.glyph.get(), {24, 24, 32, 32}, {0.3f, 0.9f, 1, 0.5f});
                      Upright(c, p.glyph.get(), {4, 40, 16, 16});  // white: its own colours
                  }},
        AgreeCase{"a flat colour with alpha",
                  [](eng::RenderContext& c, const Pictures&) {
                      Upright(c, nullptr, {5, 8, 30, 20}, {0.9f, 0.2f, 0.1f, 0.6f});
                      Upright(c, nullptr, {20, 20, 31, 30}, {0.1f, 0.9f, 0.5f, 0.35f});
                  }},
        AgreeCase{"flipped by its uv",
                  [](eng::RenderContext& c, const Pictures& p) {
                      Upright(c, p.gradient.get(), {4, 4, 16, 16}, kWhite, {1, 0}, {0, 1});
                      Upright(c, p.gradient.get(), {24, 4, 16, 16}, kWhite, {0, 1}, {1, 0});
                      Upright(c, p.gradient.get(), {44, 4, 16, 30}, kWhite, {1, 0}, {0, 1});
                  },
                  // Mirrored, a picture is drawn through its map, and scaled its outer texels fade.
                  Rim(44, 4, 60, 34)},
        AgreeCase{"a quarter turn clockwise",
                  [](eng::RenderContext& c, const Pictures& p) {
                      // The picture's top-left at the screen's top-right.
                      Quad(c, p.tall.get(), {{{20, 20}, {20, 36}, {44, 36}, {44, 20}}}, kWhite);
                  }},
        // The kept turned copy of a half or three quarter turn must not come out a pixel
        // too long (the cosine of the turn is not exactly zero or one): centred on whole
        // pixels, the odd-sized copy would land half a pixel off.
        AgreeCase{"a quarter turn anticlockwise, and a half turn",
                  [](eng::RenderContext& c, const Pictures& p) {
                      Quad(c, p.tall.get(), {{{44, 22}, {44, 6}, {20, 6}, {20, 22}}}, {1, 1, 1, 0.7f});
                      Upright(c, p.gradient.get(), {8, 28, 40, 32}, kWhite, {1, 1}, {0, 0});
                  },
                  Rim(8, 28, 48, 60)},
        // Its opaque middle is copied, its corners blended: every part must land where
        // a single blend would put it, wherever the card is cut.
        AgreeCase{"cards with see-through corners, whole, cut and tinted",
                  [](eng::RenderContext& c, const Pictures& p) {
                      Upright(c, nullptr, {0, 0, 64, 64}, {0.9f, 0.2f, 0.1f, 0.6f});
                      Upright(c, p.card.get(), {4, 4, 14, 20});
                      Upright(c, p.card.get(), {12, 10, 14, 20}, {1, 0.6f, 0.3f, 1});
                      Upright(c, p.card.get(), {-5, 40, 14, 20});
                      Upright(c, p.card.get(), {54, -7, 14, 20});
                      Upright(c, p.card.get(), {30, 30, 10, 14}, kWhite, {0.2f, 0.15f}, {0.9f, 0.85f});
                      c.PushClip({33, 5, 7, 9});
                      Upright(c, p.card.get(), {30, 2, 14, 20});
                      c.PopClip();
                  }},
        AgreeCase{"a clip cutting a picture",
                  [](eng::RenderContext& c, const Pictures& p) {
                      c.PushClip({14.6f, 9.3f, 20, 25});
                      Upright(c, p.gradient.get(), {4, 4, 40, 40});
                      c.PushClip({0, 0, 24, 64});  // nested: the intersection
                      Upright(c, nullptr, {0, 0, 64, 64}, {1, 0, 0, 0.5f});
                      c.PopClip();
                      c.PopClip();
                      Upright(c, p.gradient.get(), {44, 44, 16, 16});
                  }},
        // A stretched slice must keep to its own texels, as the window's renderer does: a
        // frame's border must not bleed into its middle, nor the middle into the border.
        AgreeCase{"a sliced frame",
                  [](eng::RenderContext& c, const Pictures& p) {
                      NineSlices(c, *p.frame, {6.3f, 9.7f, 41.4f, 33.2f}, 4, 6.2f);
                  }}),
    [](const ::testing::TestParamInfo<AgreeCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PixmanRenderContextTest, ASlicedFrameHasNoSeam) {
    context().BeginFrame(kBackground);
    NineSlices(context(), *pictures_.frame, {6.3f, 9.7f, 41.4f, 33.2f}, 4, 6.2f);
    const Pixels pixels = Read(context());
    // The frame's edges snap to 6..48 across and 10..43 down; every pixel between them
    // is the opaque frame, none the background showing through.
    int seams = 0;
    for (int y = 10; y < 43; ++y) {
        for (int x = 6; x < 48; ++x) {
            const Rgba p = pixels(x, y);
            if (p.a != 255 || Near(p, kBackgroundRgba, 20)) ++seams;
        }
    }
    EXPECT_EQ(seams, 0);
    EXPECT_TRUE(Near(pixels(5, 20), kBackgroundRgba, 0));
    EXPECT_TRUE(Near(pixels(48, 20), kBackgroundRgba, 0));
    EXPECT_TRUE(Near(pixels(20, 9), kBackgroundRgba, 0));
    EXPECT_TRUE(Near(pixels(20, 43), kBackgroundRgba, 0));
}

// --- straight alpha out ---------------------------------------------------------

struct StraightCase {
    const char* name;
    std::function<void(eng::RenderContext&)> draw;
    Rgba expected;
};

void PrintTo(const StraightCase& c, std::ostream* out) { *out << c.name; }

class StraightAlpha : public PixmanRenderContextTest, public ::testing::WithParamInterface<StraightCase> {};

// On a transparent target, what is read back is the colour drawn with its alpha, not
// the premultiplied pixels the surface holds.
TEST_P(StraightAlpha, ComesBackFromReadPixels) {
    context().BeginFrame(Color::Clear());
    GetParam().draw(context());
    const Pixels pixels = Read(context());
    EXPECT_TRUE(Near(pixels(20, 20), GetParam().expected, 2)) << GetParam().name;
    EXPECT_TRUE(Near(pixels(60, 60), {0, 0, 0, 0}, 0)) << GetParam().name << ": untouched stays clear";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StraightAlpha,
    ::testing::Values(
        StraightCase{"a flat colour at half alpha",
                     [](eng::RenderContext& c) { Upright(c, nullptr, {0, 0, 40, 40}, {1, 0.5f, 0.25f, 0.5f}); },
                     {255, 128, 64, 128}},
        StraightCase{"a half-transparent picture",
                     [](eng::RenderContext& c) {
                         const eng::TexturePtr t = rendertest::SolidTexture({200, 100, 50, 128}, 8, 8);
                         Upright(c, t.get(), {0, 0, 40, 40});
                     },
                     {200, 100, 50, 128}},
        StraightCase{"an opaque picture drawn at half alpha",
                     [](eng::RenderContext& c) {
                         const eng::TexturePtr t = rendertest::SolidTexture({200, 100, 50, 255}, 8, 8);
                         Upright(c, t.get(), {0, 0, 40, 40}, {1, 1, 1, 0.5f});
                     },
                     {200, 100, 50, 128}},
        StraightCase{"a half-transparent white picture drawn in a colour",
                     [](eng::RenderContext& c) {
                         const eng::TexturePtr t = rendertest::SolidTexture({255, 255, 255, 128}, 8, 8);
                         Upright(c, t.get(), {0, 0, 40, 40}, {0, 0.5f, 1, 1});
                     },
                     {0, 128, 255, 128}},
        StraightCase{"a faint colour",
                     [](eng::RenderContext& c) { Upright(c, nullptr, {0, 0, 40, 40}, {0.8f, 0.4f, 0.2f, 0.1f}); },
                     {204, 102, 51, 26}}),
    [](const ::testing::TestParamInfo<StraightCase>& info) { return "Case" + std::to_string(info.index); });

// --- drawing within rectangles, filling them ---------------------------------------

struct WithinCase {
    const char* name;
    Scene draw;  // covers the whole target
};

void PrintTo(const WithinCase& c, std::ostream* out) { *out << c.name; }

class DrawWithin : public PixmanRenderContextTest, public ::testing::WithParamInterface<WithinCase> {};

// Inside the rectangles the pixels are those of the drawing unclipped; outside them
// nothing changes.
TEST_P(DrawWithin, DrawsInsideTheRectanglesAndNowhereElse) {
    const std::vector<PixelRect> rects{{4, 6, 20, 30}, {30, 34, 60, 60}, {50, 2, 52, 3}};
    eng::PixmanTarget whole(kSize, kSize);
    whole.context().BeginFrame(kBackground);
    GetParam().draw(whole.context(), pictures_);
    const Pixels unclipped = Read(whole.context());

    context().BeginFrame(kBackground);
    context().DrawWithin(rects.data(), static_cast<int>(rects.size()),
                         [&] { GetParam().draw(context(), pictures_); });
    const Pixels pixels = Read(context());
    int wrongInside = 0, wrongOutside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (Inside(rects, x, y)) {
                wrongInside += Near(pixels(x, y), unclipped(x, y), 0) ? 0 : 1;
            } else {
                wrongOutside += Near(pixels(x, y), kBackgroundRgba, 0) ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(wrongInside, 0) << GetParam().name;
    EXPECT_EQ(wrongOutside, 0) << GetParam().name;
    // And the clip is gone afterwards.
    Upright(context(), nullptr, {0, 0, kSize, kSize}, {1, 0, 0, 1});
    EXPECT_TRUE(Near(Read(context())(0, 0), {255, 0, 0, 255}, 0)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawWithin,
    ::testing::Values(
        WithinCase{"a flat colour",
                   [](eng::RenderContext& c, const Pictures&) {
                       Upright(c, nullptr, {0, 0, kSize, kSize}, {0.9f, 0.5f, 0.1f, 0.7f});
                   }},
        WithinCase{"a scaled, tinted picture",
                   [](eng::RenderContext& c, const Pictures& p) {
                       Upright(c, p.gradient.get(), {0, 0, kSize, kSize}, {1, 0.5f, 1, 0.8f});
                   }},
        WithinCase{"a white picture in a colour",
                   [](eng::RenderContext& c, const Pictures& p) {
                       Upright(c, p.glyph.get(), {0, 0, kSize, kSize}, {0.2f, 1, 0.4f, 1});
                   }},
        WithinCase{"a small turned picture",
                   [](eng::RenderContext& c, const Pictures& p) {
                       Quad(c, p.gradient.get(), TurnedCorners({32, 32}, 80, 80, 20), kWhite);
                   }},
        WithinCase{"a large turned picture",
                   [](eng::RenderContext& c, const Pictures& p) {
                       Quad(c, p.big.get(), TurnedCorners({32, 32}, 150, 150, 30), kWhite);
                   }},
        WithinCase{"triangles",
                   [](eng::RenderContext& c, const Pictures& p) {
                       const float h = static_cast<float>(c.height());
                       const eng::Vertex v[3] = {{{0, h}, {0, 0}, kWhite},
                                                 {{kSize, h}, {1, 0}, {1, 1, 1, 0.6f}},
                                                 {{0, 0}, {0, 1}, kWhite}};
                       const int indices[3] = {0, 1, 2};
                       c.DrawTriangles(p.gradient.get(), v, 3, indices, 3);
                       c.DrawTriangles(nullptr, v, 3, indices, 3);
                   }}),
    [](const ::testing::TestParamInfo<WithinCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PixmanRenderContextTest, DrawWithinStaysInsideAClipAlreadyPushed) {
    const PixelRect rects[2] = {{4, 4, 20, 20}, {30, 30, 60, 60}};
    context().BeginFrame(kBackground);
    context().PushClip({0, 0, 40, 64});
    context().DrawWithin(rects, 2, [&] { Upright(context(), nullptr, {0, 0, kSize, kSize}, {1, 0, 0, 1}); });
    context().PopClip();
    const Pixels pixels = Read(context());
    EXPECT_TRUE(Near(pixels(10, 10), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(pixels(39, 40), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(pixels(40, 40), kBackgroundRgba, 0)) << "cut by the clip around it";
    EXPECT_TRUE(Near(pixels(25, 25), kBackgroundRgba, 0));
}

TEST_F(PixmanRenderContextTest, FillRectsReplacesExactlyTheRectanglesWhateverTheClip) {
    const std::vector<PixelRect> rects{{2, 3, 10, 12}, {20, 20, 21, 40}, {50, 50, 80, 90}};
    context().BeginFrame(kBackground);
    context().PushClip({0, 0, 1, 1});
    context().FillRects(rects.data(), static_cast<int>(rects.size()), {1, 0, 0, 0.5f});
    context().PopClip();
    const Pixels pixels = Read(context());
    int wrong = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Replaced, not blended: the half-transparent red itself.
            const Rgba expected = Inside(rects, x, y) ? Rgba{255, 0, 0, 128} : kBackgroundRgba;
            wrong += Near(pixels(x, y), expected, 0) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// --- turned pictures stay inside their own bounds -----------------------------------

struct TurnCase {
    const char* name;
    Vec2 centre;
    float w, h, degrees;
    Color color;
    bool glyph;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class TurnedBounds : public PixmanRenderContextTest, public ::testing::WithParamInterface<TurnCase> {};

// What has been drawn is later redrawn only inside the bounds of each drawing's
// corners, so a drawing must never reach past them.
TEST_P(TurnedBounds, NoPixelChangesOutsideTheCorners) {
    const TurnCase& c = GetParam();
    constexpr int kBig = 200;
    eng::PixmanTarget target(kBig, kBig);
    target.context().BeginFrame(kBackground);
    const std::array<Vec2, 4> corners = TurnedCorners(c.centre, c.w, c.h, c.degrees);
    Quad(target.context(), c.glyph ? pictures_.glyph.get() : pictures_.gradient.get(), corners, c.color);
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Vec2& p : corners) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    const PixelRect bounds{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                           static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
    const Pixels pixels = Read(target.context());
    int outside = 0;
    for (int y = 0; y < kBig; ++y) {
        for (int x = 0; x < kBig; ++x) {
            if (!Inside({bounds}, x, y) && !Near(pixels(x, y), kBackgroundRgba, 0)) ++outside;
        }
    }
    EXPECT_EQ(outside, 0) << c.name;
    EXPECT_FALSE(Near(pixels(static_cast<int>(c.centre.x), static_cast<int>(c.centre.y)), kBackgroundRgba, 0))
        << c.name << ": drawn at all";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnedBounds,
    ::testing::Values(TurnCase{"small, a little", {31.3f, 30.7f}, 20, 30, 10, kWhite, false},
                      TurnCase{"small, between two kept angles", {50.5f, 60.2f}, 24, 18, 4.2f, kWhite, false},
                      TurnCase{"small, at an eighth", {100.4f, 99.6f}, 40, 40, 45, kWhite, false},
                      TurnCase{"small, past a quarter", {80, 120}, 12, 36, 100, {1, 1, 1, 0.5f}, false},
                      TurnCase{"small, upside down and tinted", {60.7f, 60.3f}, 30, 20, 200, {1, 0.3f, 0.3f, 1}, false},
                      TurnCase{"small, white in a colour", {100, 100}, 50, 30, 333, {0.2f, 0.6f, 1, 1}, true},
                      TurnCase{"as large as a kept copy gets", {100.5f, 100.5f}, 128, 90, 31, kWhite, false},
                      TurnCase{"large", {100.4f, 99.6f}, 140, 30, 25, kWhite, false},
                      TurnCase{"large, white in a colour", {99.5f, 100.2f}, 160, 150, 70, {1, 0.8f, 0.2f, 0.7f},
                               true}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return "Case" + std::to_string(info.index); });

// --- how far in a picture is opaque -------------------------------------------------

struct OpaqueCase {
    const char* name;
    std::function<eng::TexturePtr()> picture;
    eng::OpaqueCross expected;
};

void PrintTo(const OpaqueCase& c, std::ostream* out) { *out << c.name; }

class OpaqueParts : public PixmanRenderContextTest, public ::testing::WithParamInterface<OpaqueCase> {};

TEST_P(OpaqueParts, LeaveOutTheSeeThroughRimAndCorners) {
    const eng::TexturePtr picture = GetParam().picture();
    const eng::OpaqueCross found = context().OpaqueParts(*picture);
    const eng::OpaqueCross& expected = GetParam().expected;
    EXPECT_EQ(found.tall, expected.tall) << GetParam().name << ": tall " << found.tall.across << "," << found.tall.down;
    EXPECT_EQ(found.wide, expected.wide) << GetParam().name << ": wide " << found.wide.across << "," << found.wide.down;
}

// The corner of a w x h picture cut away where x + y < 3 from each corner.
bool RoundedCorner(int x, int y, int w, int h) {
    const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
    return dx + dy < 3;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpaqueParts,
    ::testing::Values(
        OpaqueCase{"opaque", [] { return Gradient(20, 30); }, eng::OpaqueCross::Whole()},
        // Rows 0, 1, 2 reach 3, 2, 1 texels in; columns likewise: the cross of the full
        // height 3 in from the sides and of the full width 3 in from the top covers most.
        OpaqueCase{"rounded corners",
                   [] {
                       return Picture(20, 30, [](int x, int y) {
                           return Rgba{200, 10, 10, RoundedCorner(x, y, 20, 30) ? 0 : 255};
                       });
                   },
                   {{3, 0}, {0, 3}}},
        OpaqueCase{"a half-transparent rim one pixel wide",
                   [] {
                       return Picture(20, 20, [](int x, int y) {
                           const bool rim = x == 0 || y == 0 || x == 19 || y == 19;
                           return Rgba{10, 200, 10, rim ? 128 : 255};
                       });
                   },
                   {{1, 1}, {1, 1}}},
        OpaqueCase{"a rim on the sides only",
                   [] {
                       return Picture(20, 30, [](int x, int) { return Rgba{10, 10, 200, x < 2 || x > 17 ? 0 : 255}; });
                   },
                   {{2, 0}, {2, 0}}},
        OpaqueCase{"a transparent hole", [] {
                       return Picture(20, 30, [](int x, int y) { return Rgba{0, 0, 200, x == 10 && y == 15 ? 0 : 255}; });
                   },
                   {}},
        OpaqueCase{"nearly opaque throughout", [] { return rendertest::SolidTexture({9, 9, 9, 254}, 16, 16); }, {}},
        OpaqueCase{"a rim deeper than a quarter of the width",
                   [] {
                       return Picture(8, 40, [](int x, int) { return Rgba{9, 9, 9, x < 3 || x > 4 ? 0 : 255}; });
                   },
                   {}},
        OpaqueCase{"a single texel", [] { return rendertest::SolidTexture({9, 9, 9, 255}, 1, 1); },
                   eng::OpaqueCross::Whole()},
        OpaqueCase{"no pixels", [] { return std::make_shared<eng::Texture>(eng::PixelImage{}, "Test/none"); }, {}}),
    [](const ::testing::TestParamInfo<OpaqueCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PixmanRenderContextTest, OpaquePartsFollowNewPixels) {
    const eng::TexturePtr picture = rendertest::SolidTexture({9, 9, 9, 255}, 16, 16);
    ASSERT_EQ(context().OpaqueParts(*picture), eng::OpaqueCross::Whole());
    rendertest::SetPixel(picture->pixels(), 8, 8, {0, 0, 0, 0});
    picture->MarkPixelsChanged();
    EXPECT_TRUE(context().OpaqueParts(*picture).none());
}

// --- the same scene, the same pixels ------------------------------------------------

// Pictures scaled, turned, tinted and sliced, as a frame of the game draws them.
void BusyScene(eng::RenderContext& c, const Pictures& p) {
    Upright(c, p.gradient.get(), {2.4f, 3.6f, 37, 29});
    Upright(c, p.glyph.get(), {30, 30, 21, 13}, {1, 0.5f, 0.2f, 0.8f});
    Quad(c, p.tall.get(), TurnedCorners({20.3f, 40.8f}, 14, 21, 17), {1, 1, 1, 0.9f});
    Quad(c, p.big.get(), TurnedCorners({44.6f, 20.1f}, 150, 40, 63), {0.7f, 1, 1, 0.6f});
    NineSlices(c, *p.frame, {8.5f, 44.2f, 50, 17.3f}, 4, 5);
}

TEST_F(PixmanRenderContextTest, TheSameSceneDrawsTheSamePixelsEveryFrame) {
    context().BeginFrame(kBackground);
    BusyScene(context(), pictures_);
    const Pixels first = Read(context());
    context().BeginFrame(kBackground);
    BusyScene(context(), pictures_);
    EXPECT_TRUE(Agree(Read(context()), first, 0)) << "the second frame";

    // A context that has drawn the same pictures at other sizes, tints and turns first.
    eng::PixmanTarget other(kSize, kSize);
    other.context().BeginFrame(kBackground);
    Upright(other.context(), pictures_.gradient.get(), {0, 0, 16, 16});
    Upright(other.context(), pictures_.glyph.get(), {0, 0, 30, 30}, {0, 1, 0, 1});
    Quad(other.context(), pictures_.tall.get(), TurnedCorners({20, 40}, 16, 24, 17), kWhite);
    other.context().BeginFrame(kBackground);
    BusyScene(other.context(), pictures_);
    EXPECT_TRUE(Agree(Read(other.context()), first, 0)) << "another context";
}

// A panel growing into place asks for its picture at a new size every frame: those
// sizes are drawn straight from the picture and leave no copy behind. A size drawn again
// gets its copy, and the copy draws exactly what the first frame drew.
TEST_F(PixmanRenderContextTest, SizesDrawnOnceKeepNoCopy) {
    context().BeginFrame(kBackground);
    Upright(context(), pictures_.gradient.get(), {0, 0, 16, 16});
    const std::size_t kept = context().pictureCount();
    for (int grow = 0; grow < 20; ++grow) {
        context().BeginFrame(kBackground);
        Upright(context(), pictures_.gradient.get(), {2, 3, 20.0f + grow, 18.0f + grow});
    }
    EXPECT_EQ(context().pictureCount(), kept);

    const Pixels once = Read(context());
    context().BeginFrame(kBackground);
    Upright(context(), pictures_.gradient.get(), {2, 3, 39, 37});
    EXPECT_EQ(context().pictureCount(), kept + 1);
    EXPECT_TRUE(Agree(Read(context()), once, 0));
}

}  // namespace

// Corners far off the screen, or not numbers at all (a runaway tween), must neither
// crash nor spoil the picture: what lies on screen is drawn, the rest is cut away.
TEST_F(PixmanRenderContextTest, FarOffAndBrokenCornersAreCutNotTrusted) {
    struct Case {
        const char* name;
        std::array<Vec2, 4> corners;
        bool fills;  // the whole target takes the colour; otherwise nothing changes
    };
    const float far = 1.0e30f, nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"upright, reaching far past every edge", {{{-far, far}, {far, far}, {far, -far}, {-far, -far}}}, true},
        {"upright, a million pixels past every edge", {{{-1e6f, 1e6f}, {1e6f, 1e6f}, {1e6f, -1e6f}, {-1e6f, -1e6f}}}, true},
        {"wholly far off", {{{far, far}, {2 * far, far}, {2 * far, 0}, {far, 0}}}, false},
        {"a corner that is not a number", {{{0, kSize}, {nan, kSize}, {kSize, 0}, {0, 0}}}, false},
    };
    const eng::Texture* const textures[] = {nullptr, pictures_.gradient.get()};
    for (const Case& c : cases) {
        for (const eng::Texture* texture : textures) {
            context().BeginFrame(kBackground);
            Quad(context(), texture, c.corners, kWhite);
            const Pixels pixels = Read(context());
            for (const auto& [x, y] : {std::pair{0, 0}, {kSize / 2, kSize / 2}, {kSize - 1, kSize - 1}}) {
                if (c.fills) {
                    EXPECT_NE(pixels(x, y).r, kBackgroundRgba.r) << c.name << (texture ? " (picture)" : " (flat)");
                } else {
                    EXPECT_TRUE(Near(pixels(x, y), kBackgroundRgba, 0)) << c.name << (texture ? " (picture)" : " (flat)");
                }
            }
        }
    }
}

// --- stretched slices of one colour along a side ----------------------------------------

namespace {

struct PatternCase {
    const char* name;
    // The colour of a texel of an 8x8 picture whose rows (or columns, or all) are alike.
    std::function<Rgba(int x, int y)> texel;
    float alpha;
};

void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.name; }

class StretchedPattern : public ::testing::TestWithParam<PatternCase> {};

// A picture whose texels are alike along rows (or columns, or throughout) is drawn
// stretched as a fill or a repeated strip; a twin spoiled in one corner texel is drawn
// through the filter as before. Where the filter never reaches that corner (a clip in
// the upper left quarter of the drawing, off its edges) the two must agree on every
// pixel, or a frame redrawn in part would show a seam.
TEST_P(StretchedPattern, DrawsWhatTheFilterDraws) {
    const PatternCase& c = GetParam();
    const eng::TexturePtr alike = Picture(8, 8, c.texel);
    const eng::TexturePtr spoiled = Picture(8, 8, [&](int x, int y) {
        return x == 7 && y == 7 ? Rgba{250, 3, 130, 90} : c.texel(x, y);
    });
    const auto draw = [&](const eng::Texture* texture) {
        eng::PixmanTarget target(kSize, kSize);
        target.context().BeginFrame(kBackground);
        target.context().PushClip({3, 5, 21, 17});
        Upright(target.context(), texture, {0, 0, 50, 47}, {1, 1, 1, c.alpha});
        target.context().PopClip();
        return Read(target.context());
    };
    EXPECT_TRUE(Agree(draw(alike.get()), draw(spoiled.get()), 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StretchedPattern,
    ::testing::Values(
        PatternCase{"rows alike", [](int, int y) { return Rgba{200, 20 + 25 * y, 40, 255}; }, 1.0f},
        PatternCase{"rows alike, see-through", [](int, int y) { return Rgba{200, 20 + 25 * y, 40, 40 + 20 * y}; }, 0.6f},
        PatternCase{"columns alike", [](int x, int) { return Rgba{10 + 30 * x, 90, 200, 255}; }, 0.6f},
        PatternCase{"one colour", [](int, int) { return Rgba{240, 240, 250, 255}; }, 1.0f},
        PatternCase{"one colour, see-through", [](int, int) { return Rgba{30, 120, 60, 128}; }, 0.45f}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
