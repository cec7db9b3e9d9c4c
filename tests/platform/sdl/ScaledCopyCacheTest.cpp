/*
 * Checks that pictures drawn from cached, already scaled copies look like pictures scaled while
 * drawing, and that those copies are made, replaced and dropped at the right moments. A copy is
 * made once a size is asked for in a second frame, so the tests draw or ask in pairs of frames.
 * The first two fixtures work through the render context, where BeginFrame marks the frames; the
 * last one calls the cache directly and marks them with NextFrame. Counts of kept copies tell
 * which route a drawing took.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/ScaledCopyCache.h"
#include "platform/sdl/SdlRenderContext.h"
#include "tests/platform/render/RenderFixture.h"

namespace {

using eng::Color;
using eng::Vec2;
using rendertest::PixelAt;

// At 8 levels per texel, 32 columns give reds from 0 to 248, so the values fit a byte without
// wrapping and no two columns share one.
constexpr int kPictureSize = 32;

// Every texel different: red runs along x, green down y, and the right half is half
// transparent, so a shifted, mirrored or unblended copy shows.
eng::TexturePtr PatternTexture() {
    return rendertest::Picture(
        kPictureSize, kPictureSize,
        [](int x, int y) { return rendertest::Rgba{(x * 8) & 0xFF, (y * 8) & 0xFF, 200, x < kPictureSize / 2 ? 255 : 128}; },
        "Test/pattern");
}

struct ScaledCase {
    const char* name;
    const char* quality;  // how the renderer scales: "nearest" or "linear"
    eng::Rect world;      // where the picture goes, world pixels (y up)
    Vec2 uvMin, uvMax;    // a swapped pair mirrors the picture
    Color color;
};

// GoogleTest finds this by argument lookup and uses it to name the parameter in its messages;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const ScaledCase& c, std::ostream* out) { *out << c.name; }

class ScaledPictures : public rendertest::RenderFixture, public ::testing::WithParamInterface<ScaledCase> {
public:
    // SDL reads the scale quality when a texture is created, so the hint is set before the fixture
    // and the test make theirs.
    void SetUp() override {
        const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
        // SDL owns the returned text and may free it when the hint changes, so it is copied before
        // the next line sets a new value. A hint that was not set is remembered as an empty
        // string.
        savedQuality_ = quality ? quality : "";
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, GetParam().quality);
        RenderFixture::SetUp();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, savedQuality_.empty() ? nullptr : savedQuality_.c_str());
    }

    void DrawFrame(const eng::Texture& texture) {
        const ScaledCase& c = GetParam();
        // Counter-clockwise from the lower left, since world y points up.
        const Vec2 corners[4] = {{c.world.x, c.world.y},
                                 {c.world.x + c.world.w, c.world.y},
                                 {c.world.x + c.world.w, c.world.y + c.world.h},
                                 {c.world.x, c.world.y + c.world.h}};
        // Each call counts as one frame for the cache. Clearing to black also gives the half
        // transparent texels the same ground to blend with in both frames.
        target_->context().BeginFrame(Color::Black());
        target_->context().DrawQuad(&texture, corners, c.uvMin, c.uvMax, c.color);
    }
    std::vector<rendertest::Rgba> Pixels() const {
        std::vector<rendertest::Rgba> pixels;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) pixels.push_back(At(x, y));
        }
        return pixels;
    }

private:
    std::string savedQuality_;
};

// The first frame a size is seen it is scaled while drawing, as the renderer always
// did; the next frame draws the kept copy. Both must look the same.
TEST_P(ScaledPictures, LookTheSameFromTheKeptCopy) {
    const eng::TexturePtr picture = PatternTexture();
    DrawFrame(*picture);
    // Proves that the first set of pixels came from scaling while drawing; with a copy already in
    // place the comparison would set the copy against itself.
    ASSERT_EQ(target_->context().scaledCopyCount(), 0u);
    const std::vector<rendertest::Rgba> scaledWhileDrawing = Pixels();
    DrawFrame(*picture);
    ASSERT_EQ(target_->context().scaledCopyCount(), 1u);
    const std::vector<rendertest::Rgba> fromCopy = Pixels();

    int worst = 0;
    int different = 0;
    for (std::size_t i = 0; i < fromCopy.size(); ++i) {
        const rendertest::Rgba a = scaledWhileDrawing[i], b = fromCopy[i];
        // A pixel counts by its worst channel: differences of 1, 3, 0 and 0 give 3, which is over
        // the limit of 2.
        const int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        worst = std::max(worst, diff);
        if (diff > 2) ++different;
    }
    EXPECT_LE(worst, 2) << GetParam().name << ": " << different << " pixels differ";
}

// The part-of-the-picture case takes 16 by 16 texels (a quarter to three quarters across, the
// upper half of v) to 48 by 24, so it scales by 3 and 1.5. Test names may not hold spaces or
// commas, so the cases are numbered and the readable name appears in the messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledPictures,
    ::testing::Values(
        ScaledCase{"halved, nearest", "nearest", {10, 10, 16, 16}, {0, 0}, {1, 1}, {1, 1, 1, 1}},
        ScaledCase{"halved, linear", "linear", {10, 10, 16, 16}, {0, 0}, {1, 1}, {1, 1, 1, 1}},
        ScaledCase{"stretched unevenly, linear", "linear", {5, 20, 70, 45}, {0, 0}, {1, 1}, {1, 1, 1, 1}},
        ScaledCase{"part of the picture, nearest", "nearest", {5, 5, 48, 24}, {0.25f, 0.5f}, {0.75f, 1}, {1, 1, 1, 1}},
        ScaledCase{"mirrored both ways, linear", "linear", {10, 10, 60, 50}, {1, 1}, {0, 0}, {1, 1, 1, 1}},
        ScaledCase{"tinted and faded, linear", "linear", {10, 10, 20, 20}, {0, 0}, {1, 1}, {1, 0.5f, 0.25f, 0.5f}},
        ScaledCase{"hanging off the target, linear", "linear", {70, -10, 48, 48}, {0, 0}, {1, 1}, {1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<ScaledCase>& info) { return "Case" + std::to_string(info.index); });

class ScaledCopyLifetime : public rendertest::RenderFixture {
public:
    // One frame with the picture at the given width and a fixed height of 20, so the 32 texel
    // pattern is scaled whatever the width.
    void DrawAt(const eng::Texture& texture, float width) {
        const Vec2 corners[4] = {{0, 0}, {width, 0}, {width, 20}, {0, 20}};
        target_->context().BeginFrame(Color::Black());
        target_->context().DrawQuad(&texture, corners, {0, 0}, {1, 1}, {1, 1, 1, 1});
    }
};

TEST_F(ScaledCopyLifetime, ASizeSeenInOneFrameOnlyIsNotKept) {
    // A card turning over: a new width every frame.
    const eng::TexturePtr picture = PatternTexture();
    // Widths 30, 27 and so on down to 3: ten frames and no width twice.
    for (int width = 30; width > 2; width -= 3) DrawAt(*picture, static_cast<float>(width));
    EXPECT_EQ(target_->context().scaledCopyCount(), 0u);
}

TEST_F(ScaledCopyLifetime, UnscaledPicturesNeedNoCopy) {
    const eng::TexturePtr picture = rendertest::SolidTexture({255, 0, 0, 255}, 20, 20);
    DrawAt(*picture, 20);
    DrawAt(*picture, 20);
    EXPECT_EQ(target_->context().scaledCopyCount(), 0u);
    EXPECT_TRUE(rendertest::Near(At(10, 90), {255, 0, 0, 255}));
}

TEST_F(ScaledCopyLifetime, CopiesGoWithTheirPictureAndFollowNewPixels) {
    eng::TexturePtr picture = PatternTexture();
    DrawAt(*picture, 16);
    DrawAt(*picture, 16);
    ASSERT_EQ(target_->context().scaledCopyCount(), 1u);

    // New pixels: the copy of the old ones must not be drawn.
    picture->pixels().Fill(0, 255, 0, 255);
    picture->MarkPixelsChanged();
    // Two frames again, because the changed picture has to earn its copy anew. The count stays at
    // 1, so the new copy takes the place of the old one and does not join it.
    DrawAt(*picture, 16);
    DrawAt(*picture, 16);
    EXPECT_EQ(target_->context().scaledCopyCount(), 1u);
    EXPECT_TRUE(rendertest::Near(At(8, 90), {0, 255, 0, 255}));

    // The count drops at once, with no further frame needed.
    picture.reset();
    EXPECT_EQ(target_->context().scaledCopyCount(), 0u);
}

// The cache on its own, with small limits.
class ScaledCopyCacheLimits : public rendertest::RenderFixture {
public:
    // Builds a request for the whole picture as a square, so a single number names a size in the
    // tests below. The request refers to the texture and its pixels by pointer, and carries the
    // version that tells old pixels from new.
    eng::ScaledCopyCache::Request Ask(const eng::Texture& texture, int width) const {
        eng::ScaledCopyCache::Request request;
        request.owner = &texture;
        request.version = texture.version();
        request.pixels = &texture.pixels();
        request.source = {0, 0, texture.width(), texture.height()};
        request.width = width;
        request.height = width;
        return request;
    }
    // Asks for each width in two frames, so that each is worth keeping.
    void AskTwice(eng::ScaledCopyCache& cache, const eng::Texture& texture, const std::vector<int>& widths) const {
        // The first pass makes the sizes known and the second finds them worth keeping, so the
        // results of Find are not looked at here.
        for (int frame = 0; frame < 2; ++frame) {
            cache.NextFrame();
            for (int width : widths) cache.Find(Ask(texture, width));
        }
    }
};

TEST_F(ScaledCopyCacheLimits, KeepsNoMoreThanItsCountAndDropsTheLeastRecentlyUsed) {
    const eng::TexturePtr picture = PatternTexture();
    eng::ScaledCopyCache cache(target_->context().renderer(), 3);
    AskTwice(cache, *picture, {10, 11, 12});
    cache.NextFrame();
    ASSERT_NE(cache.Find(Ask(*picture, 10)), nullptr);  // 10 is now the most recent
    // By last use the order is now 11, 12, 10. Room for 13 under the limit of 3 comes from
    // dropping 11.
    AskTwice(cache, *picture, {13});
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_NE(cache.Find(Ask(*picture, 10)), nullptr);
    EXPECT_NE(cache.Find(Ask(*picture, 13)), nullptr);
    cache.NextFrame();
    // A kept copy is found in any frame, as 10 was above, so null means that 11 is gone. This call
    // is also its first sighting since then, too early for a new copy.
    EXPECT_EQ(cache.Find(Ask(*picture, 11)), nullptr) << "the oldest should have gone";
}

TEST_F(ScaledCopyCacheLimits, KeepsWithinItsByteBudget) {
    const eng::TexturePtr picture = PatternTexture();
    const std::size_t budget = 20 * 20 * 4 * 2;  // two copies of 20x20
    eng::ScaledCopyCache cache(target_->context().renderer(), 100, budget);
    // At 4 bytes a pixel the sizes take 1600, 1444, 1296 and 1156 bytes. Even the three smallest
    // come to 3896, over the budget of 3200, so two can stay. The count limit of 100 plays no
    // part.
    AskTwice(cache, *picture, {20, 20, 19, 18, 17});
    EXPECT_LE(cache.bytes(), budget);
    EXPECT_EQ(cache.size(), 2u);
    // A copy bigger than the whole budget is never made.
    AskTwice(cache, *picture, {60});
    EXPECT_LE(cache.bytes(), budget);
    // 60 by 60 takes 14400 bytes against 3200, so even a size asked for in two frames yields null.
    EXPECT_EQ(cache.Find(Ask(*picture, 60)), nullptr);
}

TEST_F(ScaledCopyCacheLimits, NewPixelsReplaceEveryCopyOfTheOldOnes) {
    const eng::TexturePtr picture = PatternTexture();
    eng::ScaledCopyCache cache(target_->context().renderer());
    AskTwice(cache, *picture, {10, 11, 12});
    picture->MarkPixelsChanged();
    AskTwice(cache, *picture, {10});
    // Widths 11 and 12 were not asked for again, yet their copies went too: a new version clears
    // out all copies of the picture, not just the size in hand.
    EXPECT_EQ(cache.size(), 1u);
    cache.Forget(picture.get());
    EXPECT_EQ(cache.size(), 0u);
    // The byte total must fall along with the copies, or the budget would fill up with memory no
    // longer in use.
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
