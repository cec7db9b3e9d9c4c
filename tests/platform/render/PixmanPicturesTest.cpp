#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/PixmanPictures.h"
#include "platform/render/Texture.h"

namespace {

using eng::PixmanPictures;

eng::TexturePtr Opaque(int w, int h) {
    eng::PixelImage pixels(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = pixels.at(x, y);
            p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 255;
        }
    }
    return std::make_shared<eng::Texture>(std::move(pixels), "test/opaque");
}

// Copies of a picture that died or changed can never be drawn again: the next sweep
// lets them go, while the copies of live pictures stay.
TEST(PixmanPicturesTest, CopiesOfDeadOrChangedPicturesGoAtTheNextSweep) {
    struct Case {
        const char* name;
        void (*change)(eng::TexturePtr& texture);
    };
    const Case cases[] = {
        {"died", [](eng::TexturePtr& texture) { texture.reset(); }},
        {"pixels changed", [](eng::TexturePtr& texture) { texture->MarkPixelsChanged(); }},
    };
    for (const Case& c : cases) {
        PixmanPictures pictures;
        eng::TexturePtr kept = Opaque(16, 16);
        eng::TexturePtr changing = Opaque(32, 32);
        ASSERT_NE(pictures.Whole(*kept, {}), nullptr);
        ASSERT_NE(pictures.Whole(*changing, {}), nullptr);
        ASSERT_NE(pictures.Whole(*changing, {10, 20, 30}), nullptr);  // a tinted copy too
        ASSERT_EQ(pictures.size(), 3u);
        c.change(changing);
        pictures.ForgetStale();
        EXPECT_EQ(pictures.size(), 1u) << c.name;
        EXPECT_EQ(pictures.bytes(), 16u * 16u * 4u) << c.name;
    }
}

// Making copies sweeps by itself every so often, so a label drawn afresh every second
// (a clock) does not pile up copies of its old pictures up to the budget.
TEST(PixmanPicturesTest, NewCopiesSweepAwayTheStaleOnes) {
    PixmanPictures pictures;
    for (std::size_t i = 0; i < 10 * PixmanPictures::kSweepEvery; ++i) {
        eng::TexturePtr label = Opaque(8, 8);
        ASSERT_NE(pictures.Whole(*label, {}), nullptr);
    }
    EXPECT_LE(pictures.size(), PixmanPictures::kSweepEvery);
}

// The budget follows the frame: a small window keeps a small store, a large one room
// for a few frames' worth of pictures; past it the least recently used copies go.
TEST(PixmanPicturesTest, TheByteBudgetFollowsTheFrameAndHolds) {
    EXPECT_EQ(PixmanPictures::BudgetFor(425, 922), PixmanPictures::kMinBytes);
    EXPECT_EQ(PixmanPictures::BudgetFor(1080, 2340), PixmanPictures::kFramesOfCopies * 1080u * 2340u * 4u);

    const std::size_t budget = 64u * 64u * 4u * 3u;  // three of the pictures below
    PixmanPictures pictures(budget);
    std::vector<eng::TexturePtr> live;
    for (int i = 0; i < 5; ++i) {
        live.push_back(Opaque(64, 64));
        ASSERT_NE(pictures.Whole(*live.back(), {}), nullptr);
        EXPECT_LE(pictures.bytes(), budget);
    }
    EXPECT_EQ(pictures.size(), 3u);
}

}  // namespace
