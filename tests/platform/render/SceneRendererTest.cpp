/*
 * Builds small scenes of game objects, renders them off screen and checks single pixels of the
 * result. Tables of cases pair a function that builds a scene with the colours expected at chosen
 * points, and one loop per table builds, draws and compares. Further tests keep one scene and
 * change it between draws, to check when a redraw is needed and how long texture copies and
 * snapshots last. The fixture's target and renderer are shared within a test, so the order of
 * changes and draws matters throughout.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>

#include "platform/render/CanvasGroup.h"
#include "platform/render/Mask.h"
#include "platform/render/SnapshotLayer.h"
#include "platform/sdl/SdlRenderContext.h"
#include "tests/platform/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using eng::Color;
using eng::GameObject;
using rendertest::Near;
using rendertest::Rgba;

class SceneRendererTest : public rendertest::RenderFixture {};

// x and y are target pixels counted from the top left. A world point at height 25 on the 100 pixel
// target is therefore probed at y 75.
struct Probe {
    int x, y;
    Rgba expected;
};

struct PictureCase {
    const char* name;
    // Takes the running test as its argument, because the tables are built outside any fixture and
    // have no scene of their own.
    std::function<void(SceneRendererTest&)> build;
    std::vector<Probe> probes;
};

// Each case builds a small scene on a 100x100 target (world y up, probes y down).
class ScenePictures : public SceneRendererTest, public ::testing::WithParamInterface<PictureCase> {};

// The scene is drawn once and all its probes read that one frame. A failed probe doesn't stop the
// others, so one run shows every wrong point of a case.
TEST_P(ScenePictures, ShowTheExpectedColours) {
    GetParam().build(*this);
    Draw();
    for (const Probe& p : GetParam().probes) {
        EXPECT_TRUE(Near(At(p.x, p.y), p.expected)) << GetParam().name << " at " << p.x << "," << p.y;
    }
}

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

// Tests are named by index, since gtest allows no spaces in parameter names. The readable name
// appears only in the failure message, and moving a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenePictures,
    ::testing::Values(
        PictureCase{"a box lands where its world rectangle is, y up",
                    [](SceneRendererTest& t) { t.Box("A", {0, 0, 50, 50}, {1, 0, 0, 1}); },
                    {{25, 75, kRed}, {75, 25, kBlack}, {75, 75, kBlack}, {25, 25, kBlack}}},
        PictureCase{"later siblings draw on top",
                    [](SceneRendererTest& t) {
                        t.Box("Under", {0, 0, 100, 100}, {1, 0, 0, 1});
                        // Over covers 25 to 75 on both axes, so the probe at 50,50 sees it, while
                        // 10,10 still sees Under.
                        t.Box("Over", {25, 25, 50, 50}, {0, 1, 0, 1});
                    },
                    {{50, 50, kGreen}, {10, 10, kRed}}},
        PictureCase{"half alpha blends straight over what is below",
                    [](SceneRendererTest& t) {
                        t.Box("Under", {0, 0, 100, 100}, {1, 0, 0, 1});
                        // Blue at 0.5 over opaque red leaves about half of each, 128 and 127, and
                        // the target itself stays opaque.
                        t.Box("Over", {0, 0, 100, 100}, {0, 0, 1, 0.5f});
                    },
                    {{50, 50, {128, 0, 127, 255}}}},
        PictureCase{"canvas group alpha multiplies down the tree",
                    [](SceneRendererTest& t) {
                        // The group's own colour has alpha 0, so it paints nothing and the probes
                        // see only what it does to its child.
                        GameObject* group = t.Box("Group", {0, 0, 100, 100}, {1, 1, 1, 0});
                        group->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
                        GameObject* inner = t.Box("Inner", {0, 0, 50, 100}, {1, 1, 1, 1}, group);
                        // The two alphas multiply: 0.5 * 0.5 = 0.25, and white at 0.25 over black
                        // gives 255 * 0.25, about 64.
                        inner->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
                    },
                    {{25, 50, {64, 64, 64, 255}}, {75, 50, kBlack}}},
        PictureCase{"a group that ignores its parents starts afresh",
                    [](SceneRendererTest& t) {
                        GameObject* group = t.Box("Group", {0, 0, 100, 100}, {1, 1, 1, 0});
                        group->AddComponent<eng::CanvasGroup>()->SetAlpha(0.0f);
                        GameObject* free = t.Box("Free", {0, 0, 50, 100}, {1, 1, 1, 1}, group);
                        auto* own = free->AddComponent<eng::CanvasGroup>();
                        // With the parent's alpha of 0 left out, Free shows as full white. Hidden
                        // has no group of its own, so it takes the 0 and vanishes.
                        own->SetIgnoreParentGroups(true);
                        t.Box("Hidden", {50, 0, 50, 100}, {1, 1, 1, 1}, group);
                    },
                    {{25, 50, kWhite}, {75, 50, kBlack}}},
        PictureCase{"inactive objects and disabled graphics draw nothing",
                    [](SceneRendererTest& t) {
                        GameObject* off = t.Box("Off", {0, 0, 50, 100}, {1, 0, 0, 1});
                        t.Box("Child", {0, 0, 50, 100}, {0, 1, 0, 1}, off);
                        // Switching off the parent must hide Child too. Child was built as active
                        // and lies on the same spot, so the black probe at 25,50 covers both.
                        off->SetActive(false);
                        // Here the object stays active and only its Image is disabled, which is
                        // the second way to draw nothing.
                        t.Box("Disabled", {50, 0, 50, 100}, {1, 0, 0, 1})->GetComponent<eng::Image>()->SetEnabled(false);
                    },
                    {{25, 50, kBlack}, {75, 50, kBlack}}},
        PictureCase{"a mask clips its children to its rectangle",
                    [](SceneRendererTest& t) {
                        GameObject* mask = t.Box("Mask", {25, 25, 50, 50}, {1, 0, 0, 1});
                        mask->AddComponent<eng::Mask>();
                        // Wide reaches past the mask on all sides. The probe at 10,50 checks the
                        // clip in x, and 50,90 checks it in y.
                        t.Box("Wide", {0, 0, 100, 100}, {0, 1, 0, 1}, mask);
                    },
                    {{50, 50, kGreen}, {10, 50, kBlack}, {50, 90, kBlack}}},
        PictureCase{"nested masks clip by intersection, and an empty one hides everything",
                    [](SceneRendererTest& t) {
                        GameObject* left = t.Box("Left", {0, 0, 40, 100}, {1, 0, 0, 1});
                        left->AddComponent<eng::Mask>();
                        // Left spans x 0 to 40 and Right 60 to 100, so they share no area. Right's
                        // own red box is a child of Left and is clipped away as well, hence black
                        // at 80,50.
                        GameObject* right = t.Box("Right", {60, 0, 40, 100}, {1, 0, 0, 1}, left);
                        right->AddComponent<eng::Mask>();
                        t.Box("Inside", {0, 0, 100, 100}, {0, 1, 0, 1}, right);
                        // A root object drawn after the masks. Its white at 50,95 shows that the
                        // empty clip ends with the masked subtree and doesn't leak to later
                        // siblings.
                        GameObject* after = t.Box("After", {0, 0, 100, 10}, {1, 1, 1, 1});
                        (void)after;
                    },
                    // The inner box must not appear anywhere: its clip has no area.
                    {{20, 50, kRed}, {80, 50, kBlack}, {50, 50, kBlack}, {50, 95, kWhite}}},
        PictureCase{"a mask with its graphic hidden still clips",
                    [](SceneRendererTest& t) {
                        GameObject* mask = t.Box("Mask", {0, 0, 50, 100}, {1, 0, 0, 1});
                        // The mask's red must be missing at 25,25, where the child doesn't reach,
                        // yet its right edge at 50 must still cut the child at 75,75.
                        mask->AddComponent<eng::Mask>()->SetShowGraphic(false);
                        t.Box("Child", {0, 0, 100, 50}, {0, 1, 0, 1}, mask);
                    },
                    {{25, 25, kBlack}, {25, 75, kGreen}, {75, 75, kBlack}}},
        PictureCase{"the window's brightness veils the whole frame",
                    [](SceneRendererTest& t) {
                        t.Box("White", {0, 0, 100, 100}, {1, 1, 1, 1});
                        // White at a brightness of 0.25 comes out as 255 * 0.25, about 64.
                        eng::Device::SetBrightness(0.25f);
                    },
                    {{50, 50, {64, 64, 64, 255}}}},
        PictureCase{"textures are tinted by the image colour",
                    [](SceneRendererTest& t) {
                        // Each channel of the texture is multiplied by the tint: 255 * 1, 255 *
                        // 0.5 = 128 rounded, and 0 * 1.
                        GameObject* box = t.Box("Pic", {0, 0, 100, 100}, {1, 0.5f, 1, 1});
                        box->GetComponent<eng::Image>()->SetSprite(rendertest::SolidTexture({255, 255, 0, 255}));
                    },
                    {{50, 50, {255, 128, 0, 255}}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Draws its texture over its rectangle with chosen texture corners and world rotation.
class Quad : public eng::ComponentOf<Quad, eng::Graphic> {
public:
    static constexpr const char* kTypeName = "Quad";
    eng::TexturePtr texture;
    eng::Vec2 uvMin{0, 0}, uvMax{1, 1};
    // The corners run from the local rectangle's lower left by way of the lower right, upper right
    // and upper left, each taken through the world matrix so that rotation reaches them. The
    // upright case expects uvMin at the upper left, the last corner. Swapping a component between
    // uvMin and uvMax mirrors the picture on that axis.
    void Draw(eng::RenderContext& context, float) override {
        const eng::Rect r = gameObject()->localRect();
        const eng::Affine m = gameObject()->worldMatrix();
        const eng::Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                                      m.Apply({r.x, r.y + r.h})};
        context.DrawQuad(texture.get(), corners, uvMin, uvMax, color_);
    }
};

// Red top-left, green top-right, blue bottom-left, white bottom-right.
eng::TexturePtr Quadrants() {
    constexpr int kHalf = 16;
    const Rgba colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // The colour index is the column plus twice the row. Pixel 20,3 gives 1 + 0, green, and pixel
    // 3,20 gives 0 + 2, blue.
    return rendertest::Picture(
        2 * kHalf, 2 * kHalf, [&](int x, int y) { return colours[(x < kHalf ? 0 : 1) + (y < kHalf ? 0 : 2)]; },
        "Test/quadrants");
}

TEST_F(SceneRendererTest, QuadsKeepTheirTextureOrientation) {
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    struct Case {
        const char* name;
        eng::Vec2 uvMin, uvMax;
        float rotation;
        Rgba topLeft, topRight, bottomLeft;
    };
    // Positive angles turn counterclockwise on the screen: at 90 degrees the texture's top right,
    // green, arrives at the top left. Mirroring applies to the texture before the turn, so the
    // mirrored quarter turn brings red there instead.
    const Case cases[] = {
        {"upright", {0, 0}, {1, 1}, 0, red, green, blue},
        {"mirrored", {1, 0}, {0, 1}, 0, green, red, kWhite},
        {"upside down", {0, 1}, {1, 0}, 0, blue, kWhite, red},
        {"quarter turn", {0, 0}, {1, 1}, 90, green, kWhite, red},
        {"almost a quarter turn", {0, 0}, {1, 1}, 89.5f, green, kWhite, red},
        {"quarter turn back", {0, 0}, {1, 1}, -90, blue, red, kWhite},
        {"mirrored quarter turn", {1, 0}, {0, 1}, 90, red, blue, green},
        {"half turn", {0, 0}, {1, 1}, 180, kWhite, blue, green},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty scene, so that the quads of earlier cases can't cover the
        // probes.
        eng::Engine::Instance().Reset();
        GameObject* object = GameObject::Create("Quad");
        object->SetSize({80, 80});
        object->SetPosition({50, 50});
        object->SetLocalRotation(c.rotation);
        auto* quad = object->AddComponent<Quad>();
        quad->texture = Quadrants();
        quad->uvMin = c.uvMin;
        quad->uvMax = c.uvMax;
        Draw();
        // The quad spans 10 to 90, with its colours meeting at 50. Probes at 25 and 75 lie well
        // inside a quadrant, so neither edge filtering nor the half degree of the 89.5 case can
        // change their colour, while 5,5 lies outside the quad.
        EXPECT_TRUE(Near(At(25, 25), c.topLeft, 10)) << c.name;
        EXPECT_TRUE(Near(At(75, 25), c.topRight, 10)) << c.name;
        EXPECT_TRUE(Near(At(25, 75), c.bottomLeft, 10)) << c.name;
        EXPECT_TRUE(Near(At(5, 5), kBlack)) << c.name << ": nothing outside the quad";
    }
}

TEST_F(SceneRendererTest, KnowsWhenNothingChanged) {
    GameObject* box = Box("A", {0, 0, 50, 50}, {1, 0, 0, 1});
    eng::SdlRenderContext& context = target_->context();
    EXPECT_TRUE(renderer_.NeedsDraw(context)) << "never drawn";
    Draw();
    EXPECT_FALSE(renderer_.NeedsDraw(context)) << "idle after a draw";

    // Order matters here: activation comes after colour and position, since moving or recolouring
    // a box that is already inactive wouldn't alter the picture. A new entry must set a value that
    // differs from the current one.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"colour", [&] { box->GetComponent<eng::Image>()->SetColor({0, 1, 0, 1}); }},
        {"position", [&] { box->SetLocalPosition({10, 10}); }},
        {"activation", [&] { box->SetActive(false); }},
        {"invalidate", [&] { renderer_.Invalidate(); }},
        {"brightness", [&] { eng::Device::SetBrightness(0.5f); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(renderer_.NeedsDraw(context)) << what;
        // Drawing after each change settles the renderer again, so the next change is tested
        // alone.
        Draw();
        EXPECT_FALSE(renderer_.NeedsDraw(context)) << what;
    }
    // Only the width differs, and the scene is the same as in the last draw, so the size alone
    // must ask for a redraw.
    eng::OffscreenTarget larger(120, 100);
    EXPECT_TRUE(renderer_.NeedsDraw(larger.context())) << "a target of another size";
}

TEST_F(SceneRendererTest, RefreshesTheCopyWhenPixelsChange) {
    eng::TexturePtr texture = rendertest::SolidTexture({255, 0, 0, 255});
    Box("Pic", {0, 0, 100, 100}, {1, 1, 1, 1})->GetComponent<eng::Image>()->SetSprite(texture);
    Draw();
    EXPECT_TRUE(Near(At(50, 50), {255, 0, 0, 255}));
    // The pixels change in place inside the same texture object, so the image's sprite never
    // changes. The mark comes after the fill and before the draw that must show blue.
    texture->pixels().Fill(0, 0, 255, 255);
    texture->MarkPixelsChanged();
    Draw();
    EXPECT_TRUE(Near(At(50, 50), {0, 0, 255, 255}));
    // A count of 1 shows that the old copy was replaced and not kept beside a new one.
    EXPECT_EQ(target_->context().cachedTextureCount(), 1u);
}

TEST_F(SceneRendererTest, TexturesOutliveTheirRendererSafely) {
    eng::TexturePtr shared = rendertest::SolidTexture({0, 255, 0, 255});
    eng::TexturePtr shortLived = rendertest::SolidTexture({0, 0, 255, 255});
    GameObject* box = Box("Pic", {0, 0, 100, 100}, {1, 1, 1, 1});
    auto* image = box->GetComponent<eng::Image>();
    image->SetSprite(shortLived);
    Draw();
    // The image has to let go of shortLived before the reset below, or that reset wouldn't free
    // the texture. The draw after it leaves both textures with a copy.
    image->SetSprite(shared);
    Draw();
    EXPECT_EQ(target_->context().cachedTextureCount(), 2u);
    shortLived.reset();  // freed while its renderer lives: the context forgets its copy
    EXPECT_EQ(target_->context().cachedTextureCount(), 1u);

    target_ = std::make_unique<eng::OffscreenTarget>(kSize, kSize);  // the old renderer dies first
    Draw();  // the surviving texture gets a copy on the new renderer
    EXPECT_TRUE(Near(At(50, 50), {0, 255, 0, 255}));
    EXPECT_EQ(target_->context().cachedTextureCount(), 1u);
    target_.reset();
    // The scene goes before the last pointer, because the image also refers to the shared texture.
    // Only then can releasing shared be the end of it.
    eng::Engine::Instance().Reset();
    shared.reset();  // its renderer is gone: releasing must not touch it
    SUCCEED();
}

TEST_F(SceneRendererTest, TwoContextsTakeTurnsWithOneTexture) {
    eng::TexturePtr texture = rendertest::SolidTexture({255, 255, 255, 255});
    Box("Pic", {0, 0, 100, 100}, {1, 0, 1, 1})->GetComponent<eng::Image>()->SetSprite(texture);
    eng::OffscreenTarget other(kSize, kSize);
    // The first round only shows that each context can draw the texture. The later rounds show
    // that going back to a context still works after the other one has used the same texture.
    for (int round = 0; round < 3; ++round) {
        Draw();
        // The fixture's Draw works on its own target, so the frame on the second context has to be
        // begun and drawn by hand, with the same renderer.
        other.context().BeginFrame(Color::Black());
        renderer_.Draw(other.context());
        EXPECT_TRUE(Near(At(50, 50), {255, 0, 255, 255}));
        EXPECT_TRUE(Near(rendertest::PixelAt(*other.surface(), 50, 50), {255, 0, 255, 255}));
    }
}

TEST_F(SceneRendererTest, ScreenshotWritesTheFrameAsPng) {
    Box("Left", {0, 0, 50, 100}, {1, 0, 0, 1});
    Box("Right", {50, 0, 50, 100}, {0, 0, 1, 0.5f});
    target_->context().PushClip({0, 0, 10, 10});  // a clip left over must not cut the picture
    Draw();
    // This second clip is still active while saving. The pixels checked below, at x 25 and 75, lie
    // outside its 10 by 10 area, so a clipped read would show up there.
    target_->context().PushClip({0, 0, 10, 10});
    const test_support::TempFolder folder("render");
    const auto file = folder / "shot.png";
    std::string error;
    ASSERT_TRUE(target_->context().SavePng(file.string(), error)) << error;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // A loaded PNG can come in different pixel layouts, so it is converted to a fixed RGBA byte
    // order before pixels are read. The conversion makes a new surface, and both must be freed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, kSize);
    EXPECT_EQ(rgba->h, kSize);
    EXPECT_TRUE(Near(rendertest::PixelAt(*rgba, 25, 50), {255, 0, 0, 255}));
    // Blue at half alpha over the black background is saved as an opaque 128.
    EXPECT_TRUE(Near(rendertest::PixelAt(*rgba, 75, 50), {0, 0, 128, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    EXPECT_FALSE(target_->context().SavePng("/nonexistent-folder/shot.png", error));
    EXPECT_FALSE(error.empty());
}

// An object drawn through its snapshot layer shows the picture it shows without one, at
// its scale now; probes sit 5 pixels from every edge, clear of the edges' filtering.
struct LayerCase {
    const char* name;
    // The returned object gets both the scale and the layer. It need not be a root: in the last
    // case it sits below a group.
    std::function<GameObject*(SceneRendererTest&)> build;  // the layered object, at scale 1
    float scale;
};

TEST_F(SceneRendererTest, ASnapshotLayerDrawsTheSamePictureAsItsObject) {
    const std::vector<LayerCase> cases = {
        {"two children, shrunk about the centre",
         [](SceneRendererTest& t) {
             GameObject* parent = t.Box("Parent", {10, 10, 80, 80}, {1, 1, 1, 0});
             t.Box("Left", {10, 10, 40, 80}, {1, 0, 0, 1}, parent);
             t.Box("Right", {50, 10, 40, 80}, {0, 1, 0, 1}, parent);
             return parent;
         },
         0.5f},
        {"a mask inside clips as it does on the screen",
         [](SceneRendererTest& t) {
             GameObject* parent = t.Box("Parent", {10, 10, 80, 80}, {0, 0, 1, 1});
             GameObject* mask = t.Box("Mask", {30, 30, 40, 40}, {1, 0, 0, 1}, parent);
             mask->AddComponent<eng::Mask>();
             // Wide is cut to x 30 to 70 and y 50 to 70. The mask's red stays visible below it and
             // the parent's blue around it, so a lost clip inside the snapshot would change
             // several probes.
             t.Box("Wide", {10, 50, 80, 40}, {0, 1, 0, 1}, mask);
             return parent;
         },
         1.0f},
        {"a group over it fades the one picture (its pictures side by side)",
         [](SceneRendererTest& t) {
             t.Box("Under", {0, 0, 100, 100}, {0, 1, 0, 1});
             GameObject* group = t.Box("Group", {0, 0, 100, 100}, {1, 1, 1, 0});
             group->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
             GameObject* parent = t.Box("Parent", {10, 10, 80, 80}, {1, 1, 1, 0}, group);
             // Red and Blue meet at y 50 without overlapping. If they overlapped, fading each by
             // 0.5 would let the lower one show through, while fading one finished picture would
             // not, and the two draws would rightly differ.
             t.Box("Red", {10, 10, 80, 40}, {1, 0, 0, 1}, parent);
             t.Box("Blue", {10, 50, 80, 40}, {0, 0, 1, 1}, parent);
             return parent;
         },
         0.75f},
    };
    for (const LayerCase& c : cases) {
        // gtest has already run SetUp before this body and will run TearDown after it, so the
        // fixture must bear two of either in a row. Running them here gives each case a fresh
        // scene and target.
        SetUp();
        GameObject* layered = c.build(*this);
        layered->SetLocalScale({c.scale, c.scale});
        Draw();
        std::vector<Rgba> without;
        // Probes at 5, 15 up to 95 on both axes make 100 samples. At scale 0.5 the 80 pixel parent
        // covers 30 to 70, so its edges fall midway between probes.
        for (int y = 5; y < kSize; y += 10) {
            for (int x = 5; x < kSize; x += 10) without.push_back(At(x, y));
        }
        layered->AddComponent<eng::SnapshotLayer>()->SetOn(true);
        Draw();
        // An exact comparison is right here, as the very value that was set has to come back.
        EXPECT_EQ(layered->localScale().x, c.scale) << c.name << ": the scale is given back";
        std::size_t k = 0;
        for (int y = 5; y < kSize; y += 10) {
            for (int x = 5; x < kSize; x += 10) {
                // The samples are matched by position in the list, so this pair of loops must
                // visit the points in the same order as the pair above.
                EXPECT_TRUE(Near(At(x, y), without[k++], 4)) << c.name << " at " << x << "," << y;
            }
        }
        TearDown();
    }
}

TEST_F(SceneRendererTest, ASnapshotIsTakenAgainOnlyWhenItsDrawingChanges) {
    GameObject* parent = Box("Parent", {0, 0, 100, 100}, {1, 0, 0, 1});
    parent->SetLocalScale({0.5f, 0.5f});
    auto* layer = parent->AddComponent<eng::SnapshotLayer>();
    layer->SetOn(true);
    Draw();
    ASSERT_NE(layer->picture(), nullptr);
    // The id is kept instead of the pointer, since a new picture could be allocated at the address
    // of a freed one.
    const std::uint64_t first = layer->picture()->id();
    parent->SetLocalScale({0.75f, 0.75f});
    Draw();
    EXPECT_EQ(layer->picture()->id(), first) << "another scale draws the same snapshot";
    // The centre stays inside the box at either scale, so this probe tests the colour and not the
    // size.
    EXPECT_TRUE(Near(At(50, 50), {255, 0, 0, 255}));
    parent->GetComponent<eng::Image>()->SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_NE(layer->picture()->id(), first) << "another colour is another snapshot";
    EXPECT_TRUE(Near(At(50, 50), {0, 255, 0, 255}));
    // Switching off must drop the picture at once, before any draw, and must also make the
    // renderer ask for a new frame.
    layer->SetOn(false);
    EXPECT_EQ(layer->picture(), nullptr);
    EXPECT_TRUE(renderer_.NeedsDraw(target_->context()));
    Draw();
    EXPECT_TRUE(Near(At(50, 50), {0, 255, 0, 255})) << "drawn as it is once off";
}

}  // namespace
