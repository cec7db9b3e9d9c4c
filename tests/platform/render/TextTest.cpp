/*
 * Checks rich-text parsing against a table of cases, then draws labels end to end. A test builds a
 * label as a scene object, changes it through its setters, and calls Draw, after which it reads
 * either the pixels of the target or the label's picture and drawn font size. Those results follow
 * a draw, not a setter, so each change is drawn before it is judged. The font library, the log and
 * the engine are process-wide, so tests that alter or count on them first put them in a known
 * state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Graphic.h"
#include "platform/render/RichText.h"
#include "platform/render/TextRasterizer.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderFixture.h"

namespace {

using eng::TextSpan;

// An input and the runs it must be cut into. A run is its text and its size, where 0 means that no
// size tag is in force.
struct RichCase {
    const char* text;
    std::vector<TextSpan> spans;
};

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, CutsTheTextIntoSizedRuns) { EXPECT_EQ(eng::ParseRichText(GetParam().text), GetParam().spans); }

// Sizes nest: in the a-to-e case the first closing tag brings back the enclosing 10 for "d", and
// the second brings back 0 for "e". A valid tag left open lasts to the end of the text. A stray
// closing tag, a size that is not a positive number, an unfinished tag and other tags all stay in
// the text as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(RichCase{"plain", {{"plain", 0}}}, RichCase{"", {}},
                      RichCase{"<size=40>3</size>/5", {{"3", 40}, {"/5", 0}}},
                      RichCase{"<size=73>Please wait</size>\nsoon", {{"Please wait", 73}, {"\nsoon", 0}}},
                      RichCase{"a<size=10>b<size=20>c</size>d</size>e", {{"a", 0}, {"b", 10}, {"c", 20}, {"d", 10}, {"e", 0}}},
                      RichCase{"open <size=30>to the end", {{"open ", 0}, {"to the end", 30}}},
                      RichCase{"stray </size> close", {{"stray </size> close", 0}}},
                      RichCase{"<size=big>x</size>", {{"<size=big>x</size>", 0}}},
                      RichCase{"<size=-4>x", {{"<size=-4>x", 0}}},
                      RichCase{"<size=12", {{"<size=12", 0}}},
                      RichCase{"1 < 2 <b>bold</b>", {{"1 < 2 <b>bold</b>", 0}}}));

// The Latin font gates every test of the fixture below; the CJK one gates only the tests that draw
// Chinese.
bool HasLatinFont() { return std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }
bool HasCjkFont() { return std::filesystem::exists("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"); }

class TextTest : public rendertest::RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        // Skipping in SetUp keeps the test body from running, so a machine without the font
        // reports a skip and not a row of failures.
        if (!HasLatinFont()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }

    // A label over the whole 100x100 target.
    eng::Text* Label(std::string text, float size, eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter) {
        eng::GameObject* object = eng::GameObject::Create("Label");
        object->SetSize({100, 100});
        object->SetPosition({50, 50});
        auto* label = object->AddComponent<eng::Text>();
        label->SetText(std::move(text));
        label->SetFontSize(size);
        label->SetAlignment(anchor);
        return label;
    }

    // The columns and rows that hold any lit pixel: left, top, right, bottom (-1 if none).
    std::array<int, 4> InkBounds() const {
        // Rows are scanned from the top, so the first lit pixel fixes the top and each later one
        // moves the bottom down. Left and right need a comparison, because any row may reach
        // further out.
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const rendertest::Rgba c = At(x, y);
                // Leaves out the faintest edge pixels of the smoothed glyphs: a grey of 39 per
                // channel sums to 117 and is passed over, one of 40 sums to 120 and counts. Full
                // red alone, at 255, is well above the limit.
                if (c.r + c.g + c.b < 120) continue;
                if (box[0] < 0 || x < box[0]) box[0] = x;
                if (box[1] < 0) box[1] = y;
                box[2] = std::max(box[2], x);
                box[3] = y;
            }
        }
        return box;
    }
};

TEST_F(TextTest, DrawsItsStringTintedByItsColour) {
    eng::Text* label = Label("Hi", 40);
    label->SetColor({1, 0, 0, 1});
    Draw();
    const auto ink = InkBounds();
    ASSERT_GE(ink[0], 0) << "nothing drawn";
    // One pixel close to full red is enough, since smoothed edges blend with the background and
    // never reach the pure colour.
    bool red = false;
    for (int y = ink[1]; y <= ink[3]; ++y) {
        for (int x = ink[0]; x <= ink[2]; ++x) red = red || Near(At(x, y), {255, 0, 0, 255}, 10);
    }
    EXPECT_TRUE(red);
    // Centred both ways.
    EXPECT_NEAR((ink[0] + ink[2]) / 2.0, 50, 4);
    // The vertical tolerance is wider because a line also has room for descenders, which "Hi"
    // lacks, so its ink does not sit at the middle of the line.
    EXPECT_NEAR((ink[1] + ink[3]) / 2.0, 50, 8);
}

TEST_F(TextTest, AnchorsPlaceTheTextInItsRectangle) {
    struct Case {
        eng::TextAnchor anchor;
        // False is checked as strictly as true: the ink must then stay more than 12 pixels away
        // from that edge.
        bool left, right, top, bottom;  // which edges the ink must hug
    };
    const Case cases[] = {
        {eng::TextAnchor::UpperLeft, true, false, true, false},
        {eng::TextAnchor::LowerRight, false, true, false, true},
        {eng::TextAnchor::MiddleLeft, true, false, false, false},
        {eng::TextAnchor::UpperRight, false, true, true, false},
    };
    for (const Case& c : cases) {
        // Without a fresh scene the labels of earlier cases would be drawn too and widen the ink
        // bounds.
        eng::Engine::Instance().Reset();
        // A tall capital and a letter with a descender bring the ink near both the top and the
        // bottom of the line.
        Label("Mg", 30, c.anchor);
        Draw();
        const auto ink = InkBounds();
        ASSERT_GE(ink[0], 0);
        const auto hugs = [](int distance) { return distance <= 12; };
        EXPECT_EQ(hugs(ink[0]), c.left) << static_cast<int>(c.anchor);
        // Counts the unlit columns to the right of the ink: with the last lit column at 95 that is
        // 100 - 1 - 95 = 4, which hugs the edge.
        EXPECT_EQ(hugs(kSize - 1 - ink[2]), c.right) << static_cast<int>(c.anchor);
        EXPECT_EQ(hugs(ink[1]), c.top) << static_cast<int>(c.anchor);
        EXPECT_EQ(hugs(kSize - 1 - ink[3]), c.bottom) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, WrapsWithinTheWidthAndBestFitShrinks) {
    eng::Text* label = Label("one two three four five", 20);
    Draw();
    const int wrappedHeight = label->picture()->height();
    EXPECT_LE(label->picture()->width(), kSize);

    label->SetWrap(false);
    Draw();
    EXPECT_GT(label->picture()->width(), kSize) << "one long line overflows";
    EXPECT_LT(label->picture()->height(), wrappedHeight);

    // Wrapping is still off here, so the long single line can only be made to fit by a smaller
    // font.
    label->SetBestFit(true);
    Draw();
    EXPECT_NEAR(label->drawnFontSize(), 10.0f, 0.1f) << "shrinks no further than the minimum size";
    // Lowering the floor shows that it was the minimum size that held the font at 10: now the size
    // drops further and the line fits.
    label->SetMinSize(2);
    Draw();
    EXPECT_LT(label->drawnFontSize(), 10.0f);
    EXPECT_LE(label->picture()->width(), kSize);

    label->SetText("ok");
    Draw();
    EXPECT_FLOAT_EQ(label->drawnFontSize(), 20.0f) << "best fit never grows text";
}

TEST_F(TextTest, LineBreaksAndSizeTagsChangeTheBlock) {
    eng::Text* label = Label("a", 20);
    Draw();
    const int oneLine = label->picture()->height();
    label->SetText("a\nb");
    Draw();
    // A second line should about double the height; asking for one and a half times leaves room
    // for rounding and line spacing.
    EXPECT_GT(label->picture()->height(), oneLine * 3 / 2);
    label->SetText("<size=40>a</size>");
    Draw();
    EXPECT_GT(label->picture()->height(), oneLine * 3 / 2) << "a larger run makes a taller line";
}

TEST_F(TextTest, RendersAgainOnlyWhenTheTextOrItsSizeChanges) {
    eng::Text* label = Label("same", 20);
    Draw();
    const eng::TexturePtr first = label->picture();  // held, so a new picture gets a new address
    ASSERT_NE(first, nullptr);
    label->SetColor({0, 1, 0, 0.5f});
    label->gameObject()->SetLocalPosition({40, 40});
    Draw();
    EXPECT_EQ(label->picture(), first) << "colour and position only move or tint it";
    // The picture is made for the size on screen, not for the font size alone, so doubling the
    // scale must give a new and clearly taller one.
    label->gameObject()->SetLocalScale({2, 2});
    Draw();
    EXPECT_NE(label->picture(), first) << "a larger on-screen size renders sharper";
    EXPECT_GT(label->picture()->height(), first->height() * 3 / 2);
    const eng::TexturePtr scaled = label->picture();
    label->SetText("other");
    Draw();
    EXPECT_NE(label->picture(), scaled);
}

// A dialog growing into place changes a label's size every frame: its last picture
// stands in, scaled, until the size holds for a frame (a redraw is asked for it), or the
// text changes, or the size strays by more than a tenth.
TEST_F(TextTest, WhileItsSizeMovesTheLastPictureStandsIn) {
    eng::Text* label = Label("grows in", 20);
    label->SetBestFit(true);
    // Each call is one frame at 60 per second, as the label compares its size with that of the
    // frame before. The picture is returned by value, so a held one stays alive and pointer
    // comparisons remain meaningful.
    const auto drawAtScale = [&](float scale) {
        eng::Time::Advance(1.0f / 60.0f);
        label->gameObject()->SetLocalScale({scale, scale});
        Draw();
        return label->picture();
    };
    const eng::TexturePtr first = drawAtScale(1.0f);
    EXPECT_EQ(drawAtScale(1.03f), first) << "the size moved: stands in";
    EXPECT_TRUE(eng::RenderState::redrawAsked());
    EXPECT_EQ(drawAtScale(1.06f), first) << "still moving, within a tenth";
    // The same scale twice running is what counts as the size having held.
    const eng::TexturePtr held = drawAtScale(1.06f);
    EXPECT_NE(held, first) << "the size held: laid out afresh";
    EXPECT_FALSE(eng::RenderState::redrawAsked());

    EXPECT_NE(drawAtScale(1.2f), held) << "more than a tenth off: laid out afresh";
    // The steps from 1.2 to 1.22 and 1.24 are within a tenth, so the size alone would not call for
    // a new picture on the last frame; only the changed text does.
    const eng::TexturePtr before = drawAtScale(1.22f);
    label->SetText("other words");
    const eng::TexturePtr changed = drawAtScale(1.24f);
    EXPECT_NE(changed, before) << "new text is laid out even while the size moves";
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
    eng::Text* label = Label("", 20);
    Draw();
    // An empty label has no picture at all, so code that wants its width or height must check for
    // null first.
    EXPECT_EQ(label->picture(), nullptr);
    EXPECT_EQ(InkBounds()[0], -1);
}

TEST_F(TextTest, ChineseTextComesOutInTheCjkFace) {
    if (!HasCjkFont()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    eng::FontLibrary& fonts = eng::FontLibrary::Instance();
    const auto latin = fonts.ChooseFace("Level 5");
    // A string with both scripts gets one face, and the Chinese characters decide it.
    const auto chinese = fonts.ChooseFace("关卡 5");
    ASSERT_TRUE(latin && chinese);
    EXPECT_NE(*latin, *chinese);
    eng::Text* label = Label("关卡", 30);
    Draw();
    ASSERT_NE(label->picture(), nullptr);
    EXPECT_GE(InkBounds()[0], 0);
}

// The CJK collection is large: a Latin string must not open it, a Chinese one does.
TEST_F(TextTest, TheCjkFaceOpensOnlyWhenAStringNeedsIt) {
    if (!HasCjkFont()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    eng::FontLibrary& fonts = eng::FontLibrary::Instance();
    // The library outlives each test, so an earlier one may have left the CJK face open and
    // spoiled the check below.
    fonts.SetPreferredFont({});  // finds the fonts afresh, none of them open
    // Either regional face counts, so that opening the wrong one for Latin text is caught as well.
    const auto isCjkOpen = [&] { return fonts.IsFaceOpen("Noto Sans CJK SC") || fonts.IsFaceOpen("Noto Sans CJK JP"); };
    Label("New game", 20);
    Draw();
    EXPECT_TRUE(fonts.IsFaceOpen("DejaVu Sans"));
    EXPECT_FALSE(isCjkOpen()) << "opened for a Latin string";
    Label("新游戏", 20);
    Draw();
    EXPECT_TRUE(fonts.IsFaceOpen("Noto Sans CJK SC"));
}

TEST_F(TextTest, AMissingPreferredFontFallsBackToTheInstalledOnes) {
    // Old lines are dropped so that only this test's own attempt can supply the message looked for
    // below.
    eng::Log::ClearRecent();
    eng::FontLibrary::Instance().SetPreferredFont("/nonexistent/font.ttf");
    eng::Text* label = Label("still drawn", 14);
    Draw();
    // Goes back to the default choice before the checks, so later tests do not inherit the missing
    // font whatever the outcome here.
    eng::FontLibrary::Instance().SetPreferredFont({});
    EXPECT_NE(label->picture(), nullptr);
    bool named = false;
    for (const auto& line : eng::Log::Recent(20)) named = named || line.text.find("/nonexistent/font.ttf") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(TextTest, ReadsItsLayoutFields) {
    const nlohmann::json fields = {{"text", "<size=40>3</size>/5"}, {"fontSize", 30}, {"color", "#FF000080"},
                                   {"alignment", "LowerRight"}, {"wrap", false}, {"bold", true}, {"bestFit", true}};
    eng::FieldReader reader(fields, "test", "Label");
    // Reading fields needs no scene: this label belongs to no game object and is never drawn.
    eng::Text label;
    label.ReadFields(reader);
    EXPECT_EQ(reader.errorCount(), 0);
    EXPECT_EQ(label.text(), "<size=40>3</size>/5");
    EXPECT_FLOAT_EQ(label.fontSize(), 30);
    EXPECT_EQ(label.alignment(), eng::TextAnchor::LowerRight);
    EXPECT_FALSE(label.wrap());
    EXPECT_TRUE(label.bold());
    EXPECT_TRUE(label.bestFit());
    // The alpha byte 80 is 128 of 255, or about 0.502, hence the small tolerance.
    EXPECT_NEAR(label.color().a, 0.5f, 0.01f);

    // An unknown anchor name is one counted error and leaves the alignment at UpperLeft.
    const nlohmann::json bad = {{"alignment", "Sideways"}};
    eng::FieldReader badReader(bad, "test", "Label");
    eng::Text other;
    other.ReadFields(badReader);
    EXPECT_EQ(badReader.errorCount(), 1);
    EXPECT_EQ(other.alignment(), eng::TextAnchor::UpperLeft);
    EXPECT_EQ(eng::Text::ParseAnchor("Center"), eng::TextAnchor::MiddleCenter);
}

}  // namespace
