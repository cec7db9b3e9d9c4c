// Where the portrait layout sits in windows of every shape, the bars beside it and their
// colour, and which SDL key presses reach the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/WindowLetterbox.h"

namespace {

using eng::WindowLetterbox;
using eng::WindowViewport;

// One window size with the viewport and bar count expected for it. The expected views keep the
// layout between 9:16 and 2:5: a 1080 high landscape window needs 1080 * 9 / 16 = 607.5, rounded
// to 608, while 400x1600 is too tall and gets 400 * 2.5 = 1000 rows.
struct FitCase {
    const char* name;
    int width, height;
    WindowViewport view;
    int bars;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

// Fit's view is fed straight into Bars, so a case checks the two calls against each other as well
// as against its table row.
TEST_P(LetterboxFit, CentresThePortraitScreen) {
    const FitCase& c = GetParam();
    const WindowViewport view = WindowLetterbox::Fit(c.width, c.height);
    EXPECT_EQ(view, c.view) << view.x << "," << view.y << " " << view.w << "x" << view.h;
    const auto bars = WindowLetterbox::Bars(view, c.width, c.height);
    ASSERT_EQ(static_cast<int>(bars.size()), c.bars);
    // The bars and the screen tile the window.
    long long area = static_cast<long long>(view.w) * view.h;
    // For the 1000x1000 window the view starts at 218 and is 563 wide, which leaves 219 columns on
    // the right: 218 + 563 + 219 = 1000. An odd margin must therefore end up in one of the bars,
    // not as an uncovered column.
    for (const SDL_Rect& bar : bars) area += static_cast<long long>(bar.w) * bar.h;
    EXPECT_EQ(area, static_cast<long long>(c.width) * c.height);
}

// The last argument turns each row's name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LetterboxFit,
    ::testing::Values(FitCase{"landscape", 1920, 1080, {656, 0, 608, 1080}, 2},
                      FitCase{"phone", 1080, 2340, {0, 0, 1080, 2340}, 0},
                      FitCase{"tallPhone", 720, 1600, {0, 0, 720, 1600}, 0},
                      FitCase{"exactlyNineBySixteen", 900, 1600, {0, 0, 900, 1600}, 0},
                      FitCase{"square", 1000, 1000, {218, 0, 563, 1000}, 2},
                      FitCase{"oddMargin", 1001, 1000, {219, 0, 563, 1000}, 2},
                      FitCase{"ribbon", 400, 1600, {0, 300, 400, 1000}, 2},
                      FitCase{"onePixel", 1, 1, {0, 0, 1, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame whose edges are green, with a red card lying across part of the left edge and a
// blue header over half the top row.
SDL_Surface* FrameWithCardOnTheEdge() {
    // The caller owns the surface and must free it.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 60, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 20, 120, 40));
    // Covers rows 10 to 39 of the left column, less than a third of its 100 pixels.
    const SDL_Rect card{0, 10, 20, 30};
    SDL_FillRect(frame, &card, SDL_MapRGB(frame->format, 220, 10, 10));
    // Covers 30 of the 60 pixels in the top row; the bottom row stays wholly green.
    const SDL_Rect header{0, 0, 30, 3};
    SDL_FillRect(frame, &header, SDL_MapRGB(frame->format, 0, 0, 90));
    return frame;
}

// The exact table colour is expected, which a mean would miss: any share of the red card would
// lift the red channel above 20.
TEST(LetterboxColour, IsTheFramesEdgeWhateverLiesAcrossPartOfIt) {
    SDL_Surface* frame = FrameWithCardOnTheEdge();
    const SDL_Color side = WindowLetterbox::EdgeColour(frame, true);
    EXPECT_EQ(side.r, 20);
    EXPECT_EQ(side.g, 120);
    EXPECT_EQ(side.b, 40);
    // Above and below, the top and bottom rows are read: mostly the table's.
    const SDL_Color ends = WindowLetterbox::EdgeColour(frame, false);
    EXPECT_EQ(ends.r, 20);
    EXPECT_EQ(ends.g, 120);
    EXPECT_EQ(ends.b, 40);
    SDL_FreeSurface(frame);
}

struct SdlKeyCase {
    const char* name;
    int keycode;
    unsigned modifiers;
    bool repeat;
    const char* chord;  // null: not passed on
};

// Runs the same body for each key press in the table below.
class SdlKeys : public ::testing::TestWithParam<SdlKeyCase> {};

TEST_P(SdlKeys, BecomeChordsOrAreLeftOut) {
    const SdlKeyCase& c = GetParam();
    const auto chord = eng::KeyChordFromSdl(c.keycode, c.modifiers, c.repeat);
    if (!c.chord) {
        // The message is evaluated only when the expectation fails, that is when chord holds a
        // value, so the dereference does not meet an empty result.
        EXPECT_FALSE(chord) << eng::KeyChordName(*chord);
        return;
    }
    // Must be an ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(chord);
    EXPECT_EQ(eng::KeyChordName(*chord), c.chord);
}

// Either Ctrl key gives the same "ctrl" prefix and Caps Lock adds nothing. Auto-repeat passes for
// the arrow but not for undo or space, so holding those acts once.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlKeys,
    ::testing::Values(SdlKeyCase{"ctrlZ", SDLK_z, KMOD_LCTRL, false, "ctrl+z"},
                      SdlKeyCase{"rightCtrlN", SDLK_n, KMOD_RCTRL, false, "ctrl+n"},
                      SdlKeyCase{"plainH", SDLK_h, KMOD_NONE, false, "h"},
                      SdlKeyCase{"capsLockIsNoModifier", SDLK_h, KMOD_CAPS, false, "h"},
                      SdlKeyCase{"keypadEnter", SDLK_KP_ENTER, KMOD_NONE, false, "return"},
                      SdlKeyCase{"escape", SDLK_ESCAPE, KMOD_NONE, false, "escape"},
                      SdlKeyCase{"heldArrowRepeats", SDLK_DOWN, KMOD_NONE, true, "down"},
                      SdlKeyCase{"heldUndoDoesNot", SDLK_z, KMOD_CTRL, true, nullptr},
                      SdlKeyCase{"heldSpaceDoesNot", SDLK_SPACE, KMOD_NONE, true, nullptr},
                      SdlKeyCase{"unusedKey", SDLK_F5, KMOD_NONE, false, nullptr},
                      SdlKeyCase{"digit", SDLK_7, KMOD_NONE, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
