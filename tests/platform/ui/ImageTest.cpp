/*
 * Checks what an image sends to the renderer and how it gets its picture. The drawing test calls
 * Draw on a recording context and compares vertices, texture coordinates and colours, once with a
 * full-size picture and once with a reduced one. The others cover native size, fields read from
 * layout text and loading that waits for the first use. Positions are in world units, and native
 * sizes and borders count two picture pixels to the unit.
 */
#include <functional>
#include <vector>

#include "platform/resources/LayoutLoader.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestKit.h"

namespace {

using eng::GameObject;
using eng::Image;
using eng::Vec2;
using uitest::DrawCall;

class ImageTest : public uitest::UiTest {};

// The object sits at world (540, 960); its picture is 100 x 50 pixels.
TEST_F(ImageTest, DrawsEachTypeOverItsRectangle) {
    // One row sets up an image and checks the recorded calls. The group alpha comes last with a
    // default of 1, so the rows that don't care can leave it out.
    struct Case {
        const char* what;
        Vec2 size;
        std::function<void(Image&)> setup;
        std::function<void(const std::vector<DrawCall>&)> check;
        float groupAlpha = 1.0f;
    };
    // The checks below hold this by reference, so it has to outlive the table.
    auto expectNear = [](Vec2 got, Vec2 want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-3) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    };
    const std::vector<Case> cases = {
        {"simple", {200, 100}, [](Image&) {},
         [&](const std::vector<DrawCall>& calls) {
             ASSERT_EQ(calls.size(), 1u);
             ASSERT_EQ(calls[0].vertices.size(), 4u);
             // The rectangle is centred on (540, 960): 200 x 100 spans 440 to 640 and 910 to 1010.
             // Vertices start at the bottom left, with the bottom right next and the top right
             // third; v is 1 at the bottom edge.
             expectNear(calls[0].vertices[0].position, {440, 910}, "simple bottom-left");
             expectNear(calls[0].vertices[2].position, {640, 1010}, "simple top-right");
             expectNear(calls[0].vertices[0].uv, {0, 1}, "simple uv");
         }},
        {"filled a quarter from the left", {200, 100},
         [](Image& i) {
             i.SetType(Image::Type::Filled);
             i.SetFillAmount(0.25f);
         },
         [&](const std::vector<DrawCall>& calls) {
             ASSERT_EQ(calls.size(), 1u);
             // A quarter of 200 is 50, so the right edge falls at 440 + 50 = 490. The texture is
             // cut at u = 0.25 as well, which keeps the picture from being squeezed.
             expectNear(calls[0].vertices[1].position, {490, 910}, "filled right edge");
             expectNear(calls[0].vertices[1].uv, {0.25f, 1}, "filled uv");
         }},
        {"filled to nothing draws nothing", {200, 100},
         [](Image& i) {
             i.SetType(Image::Type::Filled);
             i.SetFillAmount(0);
         },
         [](const std::vector<DrawCall>& calls) { EXPECT_TRUE(calls.empty()); }},
        {"preserved aspect fits inside, centred", {200, 200}, [](Image& i) { i.SetPreserveAspect(true); },
         [&](const std::vector<DrawCall>& calls) {
             ASSERT_EQ(calls.size(), 1u);
             // The picture is twice as wide as high, so in a 200 x 200 box it takes 200 x 100,
             // with 50 units left free above and below.
             expectNear(calls[0].vertices[0].position, {440, 910}, "aspect bottom-left");
             expectNear(calls[0].vertices[2].position, {640, 1010}, "aspect top-right");
         }},
        {"sliced keeps its corners", {200, 100},
         [](Image& i) {
             i.SetType(Image::Type::Sliced);
             i.SetBorder({20, 10, 20, 10});  // pixels: 10 and 5 layout units
         },
         [&](const std::vector<DrawCall>& calls) {
             ASSERT_EQ(calls.size(), 1u);
             // A grid of 4 x 4 vertices makes nine cells of two triangles, 9 x 6 = 54 indices.
             // Vertex 5 is the inner bottom-left corner: 440 + 10 and 910 + 5, with u = 20 / 100
             // and v = 1 - 10 / 50.
             ASSERT_EQ(calls[0].vertices.size(), 16u);
             EXPECT_EQ(calls[0].indices.size(), 54u);
             expectNear(calls[0].vertices[5].position, {450, 915}, "inner corner");
             expectNear(calls[0].vertices[5].uv, {0.2f, 0.8f}, "inner corner uv");
             expectNear(calls[0].vertices[15].position, {640, 1010}, "outer corner");
         }},
        {"sliced borders shrink to fit", {10, 100},
         [](Image& i) {
             i.SetType(Image::Type::Sliced);
             i.SetBorder({20, 0, 20, 0});
         },
         [&](const std::vector<DrawCall>& calls) {
             ASSERT_EQ(calls.size(), 1u);
             // The two borders want 10 units each in a width of 10, so both shrink to 5 and meet
             // at 535 + 5 = 540.
             expectNear(calls[0].vertices[1].position, {540, 910}, "left border meets the right");
         }},
        {"alpha times group alpha", {200, 100}, [](Image& i) { i.SetAlpha(0.5f); },
         [](const std::vector<DrawCall>& calls) {
             ASSERT_EQ(calls.size(), 1u);
             EXPECT_FLOAT_EQ(calls[0].vertices[0].color.a, 0.25f);
         },
         0.5f},
        {"invisible draws nothing", {200, 100}, [](Image& i) { i.SetAlpha(0); },
         [](const std::vector<DrawCall>& calls) { EXPECT_TRUE(calls.empty()); }},
        {"no picture draws flat colour", {200, 100}, [](Image& i) { i.SetSprite(nullptr); },
         [](const std::vector<DrawCall>& calls) {
             ASSERT_EQ(calls.size(), 1u);
             EXPECT_EQ(calls[0].texture, nullptr);
         }},
    };
    // A picture held reduced (as for a small window) draws over the same rectangle with
    // the same texture coordinates: layouts and borders go by its art size.
    const eng::TexturePtr full = uitest::MakeTexture(100, 50);
    const auto reduced = std::make_shared<eng::Texture>(eng::PixelImage(25, 13), "Test/picture", 100, 50);
    for (const eng::TexturePtr& picture : {full, eng::TexturePtr(reduced)}) {
        SCOPED_TRACE(picture == full ? "full size" : "reduced");
        for (const Case& c : cases) {
            GameObject* object = Box("Pic", canvas, {0, 0}, c.size);
            Image* image = object->GetComponent<Image>();
            image->SetSprite(picture);
            c.setup(*image);
            uitest::RecordingContext context;
            image->Draw(context, c.groupAlpha);
            SCOPED_TRACE(c.what);
            // A failed ASSERT leaves just the check function, so the object is still destroyed and
            // the next rows still run.
            c.check(context.calls);
            eng::Destroy(object);
            Frame();
        }
    }
}

TEST_F(ImageTest, NativeSizeIsHalfThePicturePixels) {
    GameObject* object = Box("Pic", canvas, {0, 0}, {10, 10});
    Image* image = object->GetComponent<Image>();
    image->SetSprite(uitest::MakeTexture(120, 64, "Img/coin"));
    image->SetNativeSize();
    EXPECT_EQ(object->size(), (Vec2{60, 32}));
    EXPECT_EQ(image->spritePath(), "Img/coin");
    // The pixels held are 30 x 16, but the art size given after the path is 120 x 64, and that is
    // what gets halved.
    image->SetSprite(std::make_shared<eng::Texture>(eng::PixelImage(30, 16), "Img/coin", 120, 64));
    image->SetNativeSize();
    EXPECT_EQ(object->size(), (Vec2{60, 32})) << "a reduced picture keeps its art size";
}

TEST_F(ImageTest, LayoutFieldsAndTheirErrors) {
    auto tree = eng::LayoutLoader::FromText(R"({"name": "Panel", "children": [
        {"name": "Fill", "components": [{"type": "Image", "imageType": "Filled", "color": "#FF000080", "raycastTarget": false,
                                          "fillAmount": 0.4, "preserveAspect": true, "border": [1, 2, 3, 4]}]},
        {"name": "Missing", "components": [{"type": "Image", "sprite": "No/such/picture"}]},
        {"name": "Bad", "components": [{"type": "Image", "border": [1, 2, 3], "fillAmount": "lots",
                                         "imageType": "Diagonal"}]}]})",
                                            "Test/Images");
    ASSERT_NE(tree, nullptr);
    const Image* fill = tree->FindChild("Fill")->GetComponent<Image>();
    EXPECT_FALSE(fill->raycastTarget());
    EXPECT_FLOAT_EQ(fill->color().r, 1.0f);
    // The last two digits of #FF000080 are the alpha: hex 80 is 128 of 255.
    EXPECT_NEAR(fill->alpha(), 128 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
    EXPECT_TRUE(fill->preserveAspect());
    EXPECT_EQ(fill->type(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(fill->border().top, 4.0f);

    const Image* missing = tree->FindChild("Missing")->GetComponent<Image>();
    // Nothing is drawn here, so asking for the sprite is what makes the picture load. That has to
    // come before the error count below, or the error for the missing picture wouldn't be in it.
    ASSERT_NE(missing->sprite(), nullptr);
    EXPECT_TRUE(missing->sprite()->isPlaceholder());
    EXPECT_EQ(missing->spritePath(), "No/such/picture");

    // One error for the missing picture, one for each bad field.
    EXPECT_EQ(ErrorCount(), 4);
}

// A layout's picture is read when the image is first drawn, not when the layout is
// built or copied: screens made hidden at start-up hold no pictures until they show.
TEST_F(ImageTest, ALayoutPictureLoadsWhenFirstDrawn) {
    auto tree = eng::LayoutLoader::FromText(
        R"({"name": "Screen", "components": [{"type": "Image", "sprite": "No/such/backdrop"}]})", "Test/Lazy");
    ASSERT_NE(tree, nullptr);
    GameObject* copy = eng::Instantiate(*tree, canvas);
    Image* image = copy->GetComponent<Image>();
    EXPECT_TRUE(image->spritePending());
    EXPECT_EQ(image->spritePath(), "No/such/backdrop");
    EXPECT_EQ(ErrorCount(), 0) << "nothing read yet";

    uitest::RecordingContext context;
    image->Draw(context, 1.0f);
    EXPECT_FALSE(image->spritePending());
    ASSERT_EQ(context.calls.size(), 1u);
    ASSERT_NE(context.calls[0].texture, nullptr);
    EXPECT_TRUE(context.calls[0].texture->isPlaceholder());
    EXPECT_EQ(ErrorCount(), 1) << "read once, on the first draw";
    EXPECT_TRUE(tree->GetComponent<Image>()->spritePending()) << "the template itself still holds only the path";

    // A picture set in code replaces the pending one without reading it.
    GameObject* other = eng::Instantiate(*tree, canvas);
    // Reading the pending path would log a second error, so the count still at 1 shows it was
    // dropped unread.
    other->GetComponent<Image>()->SetSprite(uitest::MakeTexture(10, 10, "Img/coin"));
    EXPECT_EQ(other->GetComponent<Image>()->spritePath(), "Img/coin");
    EXPECT_EQ(ErrorCount(), 1);
}

}  // namespace
