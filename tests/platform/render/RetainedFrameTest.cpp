#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/CanvasGroup.h"
#include "platform/render/Mask.h"
#include "platform/render/PixmanTarget.h"
#include "platform/render/RetainedFrame.h"
#include "platform/ui/ParticleEmitter.h"
#include "tests/platform/render/RenderFixture.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::PixmanTarget;
using eng::RetainedFrame;

constexpr int kW = 160, kH = 240;

// A picture whose every pixel differs from its neighbours, with a see-through band when
// asked, so a copy drawn one pixel off or blended twice shows.
eng::TexturePtr Pattern(int seed, bool seeThrough = false, int w = 16, int h = 24) {
    return rendertest::Picture(
        w, h,
        [&](int x, int y) {
            const int a = seeThrough && y >= h / 3 && y < 2 * h / 3 ? 96 : 255;
            return rendertest::Rgba{(x * 15 + seed * 40) & 0xFF, (y * 10 + seed * 70) & 0xFF, ((x ^ y) * 16 + seed) & 0xFF, a};
        },
        "Test/pattern" + std::to_string(seed));
}

// The pixels of two targets agree within one step per channel; else where they first differ.
::testing::AssertionResult SamePixels(const eng::FrameContext& retained, const eng::FrameContext& full) {
    std::string error;
    const eng::PixelImage a = retained.ReadPixels(error);
    const eng::PixelImage b = full.ReadPixels(error);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (a.empty() || b.empty()) {
        result = ::testing::AssertionFailure() << "no pixels: " << error;
    } else if (a.width() != b.width() || a.height() != b.height()) {
        result = ::testing::AssertionFailure() << "sizes differ";
    } else {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const rendertest::Rgba p = rendertest::PixelAt(a, x, y), q = rendertest::PixelAt(b, x, y);
                if (rendertest::Near(p, q, 1)) continue;
                if (differing++ == 0) {
                    result = ::testing::AssertionFailure()
                             << "first differing pixel " << x << "," << y << ": retained " << p << ", full " << q;
                }
            }
        }
        if (differing > 0) result << " (" << differing << " pixels differ)";
    }
    return result;
}

class RetainedFrameTest : public rendertest::RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        eng::Screen::SetSize(kW, kH);
        ASSERT_TRUE(retained_.ok() && full_.ok());
    }

    GameObject* Picture(const std::string& name, eng::Rect world, eng::TexturePtr sprite, Color tint = {1, 1, 1, 1},
                        GameObject* parent = nullptr) {
        GameObject* object = Box(name, world, tint, parent);
        object->GetComponent<eng::Image>()->SetSprite(std::move(sprite));
        return object;
    }

    // Paints the retained target and redraws the other one in full.
    const RetainedFrame::Paint& PaintBoth() {
        const RetainedFrame::Paint& paint = frame_.PaintScene(renderer_, retained_.context(), background_);
        full_.context().BeginFrame(background_);
        renderer_.Draw(full_.context());
        return paint;
    }

    PixmanTarget retained_{kW, kH};
    PixmanTarget full_{kW, kH};
    RetainedFrame frame_;
    Color background_{0.1f, 0.3f, 0.2f, 1};
};

TEST_F(RetainedFrameTest, EachPaintShowsWhatAFullRedrawShows) {
    // A table that leaves a band of background above it, cards across it.
    GameObject* table = Picture("Table", {0, 0, kW, 200}, Pattern(0, false, 20, 25));
    // Cards under one parent, so that their order can change.
    GameObject* tableau = GameObject::Create("Tableau");
    GameObject* cards[5];
    const eng::Rect places[5] = {
        {10, 20, 40, 56}, {35, 40, 40, 56}, {60, 60, 40, 56}, {85, 80, 40, 56}, {30.5f, 130.25f, 40, 56}};
    for (int i = 0; i < 5; ++i) {
        cards[i] = Picture("Card" + std::to_string(i), places[i], Pattern(i + 1, i == 4), {1, 1, 1, 1}, tableau);
    }
    cards[1]->GetComponent<eng::Image>()->SetColor({1, 1, 1, 0.6f});
    cards[2]->GetComponent<eng::Image>()->SetColor({1, 0.5f, 0.3f, 1});
    // Turned, and flat: a turned picture has a test of its own below.
    cards[3]->GetComponent<eng::Image>()->SetSprite(nullptr);
    cards[3]->GetComponent<eng::Image>()->SetColor({0.9f, 0.7f, 0.2f, 0.85f});
    cards[3]->SetLocalRotation(25);
    GameObject* window = Box("Window", {90, 150, 50, 40}, {0.4f, 0.4f, 0.5f, 1});
    window->AddComponent<eng::Mask>();
    GameObject* peek = Picture("Peek", {70, 140, 80, 70}, Pattern(7), {1, 1, 1, 0.8f}, window);
    GameObject* pile = GameObject::Create("Pile");
    GameObject* pileCard = Picture("PileCard", {100, 10, 40, 56}, Pattern(8), {0.7f, 0.9f, 1, 1}, pile);
    // An opaque picture in the band whose corner sits on a tile corner: where it is the
    // first drawing, what lay there before is not cleared, so its edges must cover.
    Picture("Banner", {16, kH - 48, 96, 32}, Pattern(10, false, 20, 25));
    GameObject* badge = Box("Badge", {60, kH - 30, 6, 6}, {1, 1, 0.2f, 1});
    eng::TexturePtr repainted = Pattern(9);

    enum class Expect { Nothing, Part, Whole };
    struct Step {
        const char* name;
        std::function<void()> change;
        Expect expect;
    };
    const std::vector<Step> steps = {
        {"nothing changed", [] {}, Expect::Nothing},
        {"a card moves by whole pixels",
         [&] { cards[0]->SetPosition(cards[0]->position() + eng::Vec2{7, 3}); },
         Expect::Part},
        {"a card moves by a fraction",
         [&] { cards[1]->SetPosition(cards[1]->position() + eng::Vec2{0.37f, -0.61f}); },
         Expect::Part},
        {"a card is raised to the top", [&] { cards[0]->SetAsLastSibling(); }, Expect::Part},
        {"a card is sent under the others", [&] { cards[3]->SetSiblingIndex(1); }, Expect::Part},
        {"a card joins the pile", [&] { cards[2]->SetParent(pile); }, Expect::Part},
        {"the pile's first card is raised within it", [&] { pileCard->SetAsLastSibling(); }, Expect::Part},
        {"a card is hidden", [&] { cards[1]->SetActive(false); }, Expect::Part},
        {"it shows again", [&] { cards[1]->SetActive(true); }, Expect::Part},
        {"a graphic is disabled", [&] { cards[4]->GetComponent<eng::Image>()->SetEnabled(false); }, Expect::Part},
        {"and enabled", [&] { cards[4]->GetComponent<eng::Image>()->SetEnabled(true); }, Expect::Part},
        {"a tint changes", [&] { cards[2]->GetComponent<eng::Image>()->SetColor({0.2f, 1, 0.6f, 1}); }, Expect::Part},
        {"an alpha changes", [&] { cards[4]->GetComponent<eng::Image>()->SetColor({1, 1, 1, 0.35f}); }, Expect::Part},
        {"a sprite changes", [&] { cards[0]->GetComponent<eng::Image>()->SetSprite(repainted); }, Expect::Part},
        {"the sprite's pixels are repainted",
         [&] {
             repainted->pixels().Fill(200, 40, 90, 255);
             repainted->MarkPixelsChanged();
         },
         Expect::Part},
        {"a turned card turns further", [&] { cards[3]->SetLocalRotation(-40); }, Expect::Part},
        {"the masked picture slides", [&] { peek->SetPosition(peek->position() + eng::Vec2{-9.5f, 6}); }, Expect::Part},
        {"the mask moves", [&] { window->SetPosition(window->position() + eng::Vec2{-30, -12.5f}); }, Expect::Part},
        {"a card is scaled", [&] { cards[1]->SetLocalScale({1.5f, 0.75f}); }, Expect::Part},
        {"a card goes sliced",
         [&] {
             auto* image = cards[4]->GetComponent<eng::Image>();
             image->SetType(eng::Image::Type::Sliced);
             image->SetBorder({4, 4, 4, 4});
         },
         Expect::Part},
        {"a card is partly filled",
         [&] {
             auto* image = pileCard->GetComponent<eng::Image>();
             image->SetType(eng::Image::Type::Filled);
             image->SetFillAmount(0.4f);
         },
         Expect::Part},
        {"the pile fades", [&] { pile->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f); }, Expect::Part},
        {"a card leaves the screen partly", [&] { cards[0]->SetPosition({kW - 5, 220}); }, Expect::Part},
        {"and wholly", [&] { cards[0]->SetPosition({kW + 100, 100}); }, Expect::Part},
        {"and comes back", [&] { cards[0]->SetPosition({50, 50}); }, Expect::Part},
        {"a badge moves to the banner's corner", [&] { badge->SetPosition({20, kH - 20}); }, Expect::Part},
        {"and away", [&] { badge->SetPosition({140, kH - 10}); }, Expect::Part},
        {"a card is destroyed",
         [&] {
             eng::Destroy(cards[3]);
             eng::Engine::Instance().Frame(0.0f);
         },
         Expect::Part},
        {"a new card is made (it may take the freed memory)",
         [&] { cards[3] = Picture("New", {15, 100, 40, 56}, Pattern(5), {0.9f, 0.8f, 1, 0.9f}, tableau); },
         Expect::Part},
        {"several things at once",
         [&] {
             cards[0]->SetPosition(cards[0]->position() + eng::Vec2{20, 30});
             cards[3]->SetPosition(cards[3]->position() + eng::Vec2{-4, 60});
             table->GetComponent<eng::Image>()->SetColor({0.9f, 0.9f, 1, 1});
         },
         Expect::Part},
        {"the veil of a dimmed window", [] { eng::Device::SetBrightness(0.7f); }, Expect::Whole},
        {"the background colour changes", [&] { background_ = {0.5f, 0.1f, 0.1f, 1}; }, Expect::Whole},
        {"nothing changed again", [] {}, Expect::Nothing},
    };

    ASSERT_TRUE(PaintBoth().whole) << "the first paint draws everything";
    ASSERT_TRUE(SamePixels(retained_.context(), full_.context())) << "first paint";
    for (const Step& step : steps) {
        step.change();
        const RetainedFrame::Paint paint = PaintBoth();
        EXPECT_TRUE(SamePixels(retained_.context(), full_.context())) << step.name;
        switch (step.expect) {
            case Expect::Nothing:
                EXPECT_EQ(paint.rects, 0) << step.name;
                break;
            case Expect::Part:
                EXPECT_GT(paint.rects, 0) << step.name;
                EXPECT_LT(paint.pixels, static_cast<long long>(kW) * kH) << step.name << ": only the changed part";
                break;
            case Expect::Whole:
                EXPECT_TRUE(paint.whole) << step.name;
                break;
        }
    }
}

// A card picture with round corners and a rim that fades out, its face a pattern.
eng::TexturePtr RoundCard(int seed, int w = 40, int h = 56, int radius = 9) {
    return rendertest::Picture(w, h, [=](int x, int y) {
        // Distance inside the rounded outline, in texels.
        const float cx = static_cast<float>(std::clamp(x, radius, w - 1 - radius));
        const float cy = static_cast<float>(std::clamp(y, radius, h - 1 - radius));
        const float inside = static_cast<float>(radius) - std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
        const int alpha = inside >= 2 ? 255 : inside <= 0 ? 0 : static_cast<int>(inside * 127.0f);
        return rendertest::Rgba{static_cast<Uint8>(x * 6 + seed * 50), static_cast<Uint8>(y * 4 + seed * 30),
                                static_cast<Uint8>((x ^ y) * 8), static_cast<Uint8>(alpha)};
    });
}

// Cards overlapping in a fan, drawn at about half their pictures' size and gliding a
// pixel and a bit each paint, as the cards of a won game circle the table, and passing
// under a frame: what the opaque middle of each picture hides is skipped, what shows
// round its corners and rim is not.
TEST_F(RetainedFrameTest, OverlappingRoundCardsShowWhatAFullRedrawShows) {
    Picture("Table", {0, 0, kW, kH}, Pattern(0, false, 20, 25));
    std::vector<GameObject*> cards;
    for (int i = 0; i < 6; ++i) {
        const float x = 12.0f + 15.3f * static_cast<float>(i), y = 20.0f + 21.7f * static_cast<float>(i);
        // Every other card at its picture's own size, where the cover's margin is thinnest.
        const eng::Vec2 size = i % 2 ? eng::Vec2{40, 56} : eng::Vec2{21.3f, 29.5f};
        cards.push_back(Picture("Card" + std::to_string(i), {x, y, size.x, size.y}, RoundCard(i + 1)));
    }
    // Over them a frame copied texel for pixel, whose rim lets them show through.
    Picture("Frame", {70, 150, 40, 30}, rendertest::Picture(40, 30, [](int x, int y) {
                const bool rim = x < 2 || y < 2 || x > 37 || y > 27;
                return rendertest::Rgba{static_cast<Uint8>(x * 6), 90, static_cast<Uint8>(y * 8), rim ? 100 : 255};
            }));
    ASSERT_TRUE(PaintBoth().whole);
    for (int paint = 0; paint < 8; ++paint) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const float step = 1.0f + 0.15f * static_cast<float>(i);
            cards[i]->SetPosition(cards[i]->position() + eng::Vec2{step, paint % 2 ? -step : 0.4f * step});
        }
        const RetainedFrame::Paint result = PaintBoth();
        EXPECT_FALSE(result.whole);
        EXPECT_TRUE(SamePixels(retained_.context(), full_.context())) << "paint " << paint;
    }
}

// Particles on the move float over the kept frame: each paint lifts last paint's off by
// putting back the pixels they covered, then draws them again where they are now. They
// cross cards that move and a badge that stays, and pass under a banner, where they
// must be drawn in their place among the others instead.
TEST_F(RetainedFrameTest, FloatingParticlesLeaveNoTrace) {
    Picture("Table", {0, 0, kW, kH}, Pattern(0, false, 20, 25));
    GameObject* card = Picture("Card", {20, 120, 40, 56}, RoundCard(1));
    Box("Badge", {100, 60, 12, 12}, {0.9f, 0.8f, 0.1f, 1});
    GameObject* effect = GameObject::Create("Confetti");
    effect->SetPosition({kW * 0.5f, kH - 20.0f});
    effect->SetSize({kW, 10});
    auto* emitter = effect->AddComponent<eng::ParticleEmitter>();
    emitter->SetSeed(11);
    eng::ParticleEmitter::Settings& settings = emitter->settings();
    settings.rate = 40;
    settings.lifetime = {1.5f, 2.5f};
    settings.speed = {60, 140};
    settings.direction = 270;
    settings.spread = 40;
    settings.startSize = 14;
    settings.endSize = 9;
    settings.startColor = {1, 0.6f, 0.4f, 1};
    settings.endColor = {0.4f, 0.8f, 1, 0.3f};
    settings.rotationSpeed = {-200, 200};
    settings.area = {kW, 10};
    emitter->SetTexture(RoundCard(3, 16, 16, 5));
    GameObject* banner = Picture("Banner", {30, 100, 100, 30}, Pattern(4));
    emitter->Play();

    ASSERT_TRUE(PaintBoth().whole);
    int floatingPaints = 0;
    for (int paint = 0; paint < 90; ++paint) {
        eng::Engine::Instance().Frame(1.0f / 30);
        card->SetPosition(card->position() + eng::Vec2{1.3f, 0.7f});
        if (paint == 45) banner->SetPosition(banner->position() + eng::Vec2{0, -40});  // the banner moves under them
        const RetainedFrame::Paint result = PaintBoth();
        ASSERT_TRUE(SamePixels(retained_.context(), full_.context())) << "paint " << paint;
        if (!result.whole && result.pixels < static_cast<long long>(kW) * kH) ++floatingPaints;
    }
    EXPECT_GT(floatingPaints, 80) << "only the changed part is drawn";
}

TEST_F(RetainedFrameTest, AMovedCardCostsOnlyTheTilesItTouches) {
    Picture("Table", {0, 0, kW, kH}, Pattern(0));
    GameObject* card = Picture("Card", {40, 40, 40, 56}, Pattern(1));
    Picture("Other", {100, 150, 40, 56}, Pattern(2));
    PaintBoth();
    card->SetPosition(card->position() + eng::Vec2{3, 2});
    const RetainedFrame::Paint paint = PaintBoth();
    // The card's screen pixels before and after, a pixel round each: the table under it
    // and the other card are as they were.
    eng::DamageRegion expected;
    expected.Reset(kW, kH);
    expected.Add({39, 143, 81, 201});
    expected.Add({42, 141, 84, 199});
    EXPECT_EQ(paint.rects, static_cast<int>(expected.Rects().size()));
    EXPECT_EQ(paint.pixels, expected.area());
    EXPECT_FALSE(paint.whole);
    EXPECT_TRUE(SamePixels(retained_.context(), full_.context()));
}

// A picture scaled to a size or turned to an angle must be drawn the same way in every
// frame. Were it drawn exactly at first and from a kept copy later (the two differ by a
// little: a turned copy snaps to one of the kept angles), a full redraw would switch
// over everywhere at once, but a retained target only inside the rectangles it draws
// again, and a card passing over a turned picture would leave a seam between the two.
TEST_F(RetainedFrameTest, ScaledAndTurnedPicturesMatchAcrossPaints) {
    struct Case {
        const char* name;
        float rotation;
        eng::Vec2 scale;
    };
    const Case cases[] = {
        {"turned a quarter", 90, {1, 1}},
        {"turned off the copies' angles", 25, {1, 1}},
        {"scaled to a fractional size", 0, {1.3f, 0.8f}},
    };
    for (const Case& c : cases) {
        eng::Engine::Instance().Reset();
        RetainedFrame frame;
        PixmanTarget retained(kW, kH), full(kW, kH);
        Picture("Table", {0, 0, kW, kH}, Pattern(0));
        GameObject* picture = Picture("Picture", {35.37f, 39.39f, 40, 56}, Pattern(2));
        picture->SetLocalRotation(c.rotation);
        picture->SetLocalScale(c.scale);
        // A small card crosses one corner of the picture, a few pixels each paint.
        GameObject* passer = Box("Passer", {20, 35, 12, 12}, {0.2f, 0.2f, 0.9f, 1});
        for (int paint = 0; paint < 4; ++paint) {
            passer->SetPosition(passer->position() + eng::Vec2{5, 4});
            frame.PaintScene(renderer_, retained.context(), background_);
            full.context().BeginFrame(background_);
            renderer_.Draw(full.context());
            EXPECT_TRUE(SamePixels(retained.context(), full.context())) << c.name << ", paint " << paint;
        }
    }
}

TEST_F(RetainedFrameTest, DrawsWholeWhenItCannotTrustTheTarget) {
    GameObject* card = Picture("Card", {20, 20, 40, 56}, Pattern(1), {1, 1, 1, 0.7f});
    EXPECT_TRUE(PaintBoth().whole) << "first paint";
    const RetainedFrame::Paint idle = PaintBoth();
    EXPECT_EQ(idle.rects, 0);
    EXPECT_EQ(idle.pixels, 0);
    EXPECT_FALSE(idle.whole);

    // Someone else drew on the target: only Invalidate makes the frame draw it all again.
    retained_.context().BeginFrame(Color::White());
    frame_.Invalidate();
    EXPECT_TRUE(PaintBoth().whole) << "after Invalidate";
    EXPECT_TRUE(SamePixels(retained_.context(), full_.context())) << "after Invalidate";

    // A target of another size (a resized window's new surface).
    PixmanTarget wider(kW + 40, kH), widerFull(kW + 40, kH);
    card->SetPosition(card->position() + eng::Vec2{1, 0});
    const RetainedFrame::Paint resized = frame_.PaintScene(renderer_, wider.context(), background_);
    EXPECT_TRUE(resized.whole) << "a new size";
    EXPECT_EQ(resized.pixels, static_cast<long long>(kW + 40) * kH);
    widerFull.context().BeginFrame(background_);
    renderer_.Draw(widerFull.context());
    EXPECT_TRUE(SamePixels(wider.context(), widerFull.context())) << "a new size";
    EXPECT_EQ(frame_.PaintScene(renderer_, wider.context(), background_).rects, 0) << "settled on the new size";
}

}  // namespace
