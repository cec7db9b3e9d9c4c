#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixmanTarget.h"
#include "platform/render/TrimmedTexture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ParticleEmitter.h"
#include "tests/platform/render/RenderFixture.h"

namespace {

using rendertest::PixelAt;
using rendertest::Picture;
using rendertest::Rgba;

struct Box {
    int left, top, right, bottom;  // texels, right and bottom exclusive
};

bool Inside(const Box& box, int x, int y) { return x >= box.left && x < box.right && y >= box.top && y < box.bottom; }

// Clear except for the boxes, each filled with a colour of its own that varies by texel.
eng::TexturePtr Shapes(int w, int h, const std::vector<Box>& boxes) {
    return Picture(w, h, [&](int x, int y) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (Inside(boxes[i], x, y)) return Rgba{40 + 60 * static_cast<int>(i), 10 * x % 256, 8 * y % 256, 255};
        }
        return Rgba{0, 0, 0, 0};
    });
}

TEST(TrimmedTextureTest, KeepsWhatShowsWithOneClearTexelRoundIt) {
    struct Case {
        const char* name;
        std::vector<Box> shapes;
        Box expected;  // in the source's texels
    };
    const Case cases[] = {
        {"one shape in the middle", {{12, 11, 53, 59}}, {11, 10, 54, 60}},
        {"shapes spread out", {{20, 5, 24, 9}, {40, 30, 50, 33}}, {19, 4, 51, 34}},
        {"touching the left and top edges", {{0, 0, 10, 5}}, {0, 0, 11, 6}},
        {"touching the right and bottom edges", {{50, 40, 64, 64}}, {49, 39, 64, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::TexturePtr source = Shapes(64, 64, c.shapes);
        eng::TrimmedTexture trimmed;
        const eng::TexturePtr& copy = trimmed.Of(source);
        ASSERT_TRUE(copy);
        ASSERT_NE(copy, source);
        ASSERT_EQ(copy->width(), c.expected.right - c.expected.left);
        ASSERT_EQ(copy->height(), c.expected.bottom - c.expected.top);
        EXPECT_EQ(copy->path(), source->path());
        const eng::TrimmedTexture::Part& part = trimmed.part();
        EXPECT_FLOAT_EQ(part.left, c.expected.left / 64.0f);
        EXPECT_FLOAT_EQ(part.top, c.expected.top / 64.0f);
        EXPECT_FLOAT_EQ(part.right, c.expected.right / 64.0f);
        EXPECT_FLOAT_EQ(part.bottom, c.expected.bottom / 64.0f);
        // Texel for texel the same picture.
        for (int y = 0; y < copy->height(); ++y) {
            for (int x = 0; x < copy->width(); ++x) {
                const Rgba want = PixelAt(source->pixels(), x + c.expected.left, y + c.expected.top);
                const Rgba got = PixelAt(copy->pixels(), x, y);
                ASSERT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b && want.a == got.a)
                    << "at " << x << "," << y << ": " << got << " instead of " << want;
            }
        }
    }
}

TEST(TrimmedTextureTest, NothingToTrimNothingShowingAndNoPicture) {
    eng::TrimmedTexture trimmed;
    const eng::TexturePtr full = Shapes(16, 8, {{0, 0, 16, 8}});
    EXPECT_EQ(trimmed.Of(full), full);
    EXPECT_FLOAT_EQ(trimmed.part().left, 0.0f);
    EXPECT_FLOAT_EQ(trimmed.part().bottom, 1.0f);
    // One shape a texel in from every edge keeps the whole picture with its clear margin.
    const eng::TexturePtr inset = Shapes(16, 8, {{1, 1, 15, 7}});
    EXPECT_EQ(trimmed.Of(inset), inset);
    EXPECT_FALSE(trimmed.Of(Shapes(16, 8, {})));
    EXPECT_FALSE(trimmed.Of(nullptr));
    EXPECT_FLOAT_EQ(trimmed.part().right, 1.0f);
}

TEST(TrimmedTextureTest, FollowsNewPixelsAndNewPictures) {
    eng::TrimmedTexture trimmed;
    const eng::TexturePtr source = Shapes(32, 32, {{4, 4, 8, 8}});
    const eng::TexturePtr first = trimmed.Of(source);
    EXPECT_EQ(first->width(), 6);
    EXPECT_EQ(trimmed.Of(source), first) << "the same pixels are not trimmed again";

    // The shape grows: the source's pixels change and say so.
    eng::PixelImage& pixels = source->pixels();
    for (int y = 4; y < 20; ++y) {
        for (int x = 4; x < 8; ++x) pixels.at(x, y)[3] = 255;
    }
    source->MarkPixelsChanged();
    const eng::TexturePtr& grown = trimmed.Of(source);
    EXPECT_NE(grown, first);
    EXPECT_EQ(grown->width(), 6);
    EXPECT_EQ(grown->height(), 18);

    const eng::TexturePtr other = Shapes(32, 32, {{10, 2, 12, 30}});
    EXPECT_EQ(trimmed.Of(other)->width(), 4);
    EXPECT_FLOAT_EQ(trimmed.part().left, 9 / 32.0f);
}

// A particle drawn from the trimmed part of its picture looks as one drawn over the
// whole picture: the same seed makes the same particles in two emitters, one with a
// picture to trim and one with the same picture made untrimmable by two all but clear
// corner texels, side by side; each half of the target must match the other.
class TrimmedParticleTest : public rendertest::RenderFixture {
protected:
    static constexpr int kSide = 32;
    static Rgba Shape(int x, int y) {
        // Two shapes off centre, so a mirrored, shifted or turned-wrong quad shows.
        if (x >= 4 && x < 13 && y >= 6 && y < 21) return {230, 40 + 8 * x, 30 + 5 * y, 255};
        if (x >= 20 && x < 29 && y >= 22 && y < 27) return {30, 200, 60 + 6 * x, 255};
        return {0, 0, 0, 0};
    }
    eng::ParticleEmitter* Emitter(float x, eng::TexturePtr picture) {
        eng::GameObject* object = eng::GameObject::Create("Effect");
        object->SetPosition({x, 50});
        auto* emitter = object->AddComponent<eng::ParticleEmitter>();
        eng::ParticleEmitter::Settings& s = emitter->settings();
        s.rate = 0;
        s.lifetime = {100, 100};
        s.speed = {0, 0};
        s.startSize = s.endSize = 30;
        s.rotationSpeed = {37, 37};
        s.playOnAwake = false;
        emitter->SetSeed(11);
        emitter->SetTexture(std::move(picture));
        emitter->Emit(1);
        return emitter;
    }
    // What the two shapes put in one half of the target: how much red and green, and
    // where their weight lies (a quad a pixel off, mirrored or turned wrong moves it).
    struct Weight {
        double red = 0, green = 0, redX = 0, redY = 0, greenX = 0, greenY = 0;
    };
    template <class Pixels>
    static Weight WeightOf(const Pixels& surface, int firstColumn) {
        Weight w;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize / 2; ++x) {
                const Rgba c = PixelAt(surface, firstColumn + x, y);
                w.red += c.r;
                w.redX += c.r * x;
                w.redY += c.r * y;
                w.green += c.g;
                w.greenX += c.g * x;
                w.greenY += c.g * y;
            }
        }
        return w;
    }
    // Turned copies are set on whole pixels, each up to half a pixel from its exact
    // place, so the two weights may lie up to a pixel apart.
    template <class Pixels>
    static void ExpectAlike(const Pixels& surface) {
        constexpr double kPlace = 1.0;
        const Weight trimmed = WeightOf(surface, 0), whole = WeightOf(surface, kSize / 2);
        ASSERT_GT(whole.red, 0);
        ASSERT_GT(whole.green, 0);
        EXPECT_NEAR(trimmed.red / whole.red, 1.0, 0.08);
        EXPECT_NEAR(trimmed.green / whole.green, 1.0, 0.08);
        EXPECT_NEAR(trimmed.redX / trimmed.red, whole.redX / whole.red, kPlace);
        EXPECT_NEAR(trimmed.redY / trimmed.red, whole.redY / whole.red, kPlace);
        EXPECT_NEAR(trimmed.greenX / trimmed.green, whole.greenX / whole.green, kPlace);
        EXPECT_NEAR(trimmed.greenY / trimmed.green, whole.greenY / whole.green, kPlace);
    }
};

TEST_F(TrimmedParticleTest, LooksAsTheWholePictureDoesAtEveryTurn) {
    const eng::TexturePtr trimmable = Picture(kSide, kSide, Shape);
    const eng::TexturePtr whole = Picture(kSide, kSide, [](int x, int y) {
        const bool corner = (x == 0 && y == 0) || (x == kSide - 1 && y == kSide - 1);
        return corner ? Rgba{0, 0, 0, 1} : Shape(x, y);
    });
    eng::TrimmedTexture check;
    ASSERT_NE(check.Of(trimmable), trimmable);
    ASSERT_EQ(check.Of(whole), whole);
    Emitter(25, trimmable);
    Emitter(75, whole);
    eng::PixmanTarget pixman(kSize, kSize);
    ASSERT_TRUE(pixman.ok());
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE("turned " + std::to_string(step * 37 / 2) + " degrees");
        Draw();
        {
            SCOPED_TRACE("software renderer");
            ExpectAlike(*target_->surface());
        }
        pixman.context().BeginFrame(eng::Color::Black());
        renderer_.Draw(pixman.context());
        std::string error;
        const eng::PixelImage read = pixman.context().ReadPixels(error);
        ASSERT_FALSE(read.empty()) << error;
        {
            SCOPED_TRACE("pixman");
            ExpectAlike(read);
        }
        eng::Engine::Instance().Frame(0.5f);
    }
}

}  // namespace
