/*
 * Checks that reducing a picture averages the texels under each result pixel, and that a size too
 * large or of zero gives an empty image. Each averaging case builds its source from a function of
 * x and y, reduces it, and compares every result pixel with a single expected colour. A separate
 * test reuses one source across refused calls to show that refusal leaves it intact.
 */
#include "platform/render/PictureScaler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/render/RenderFixture.h"

namespace {

using rendertest::Rgba;

eng::PixelImage Filled(int w, int h, const std::function<Rgba(int x, int y)>& fill) {
    eng::PixelImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) rendertest::SetPixel(image, x, y, fill(x, y));
    }
    return image;
}

struct ScaleCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing; the picture is
    // built when the test runs, not when the table is made.
    eng::PixelImage (*source)();
    int width, height;
    Rgba expected;  // every pixel of the result
    int tolerance;
};

class PictureScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PictureScales, AverageTheTexelsEachPixelCovers) {
    const ScaleCase& c = GetParam();
    const eng::PixelImage reduced = eng::PictureScaler::ScaleDown(c.source(), c.width, c.height);
    ASSERT_FALSE(reduced.empty());
    ASSERT_EQ(reduced.width(), c.width);
    ASSERT_EQ(reduced.height(), c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(reduced, x, y), c.expected, c.tolerance)) << x << "," << y;
        }
    }
}

// In EdgeOfClear half of the 64 texels are opaque, so alpha is 255 / 2, about 128, and red
// weighted by alpha stays 255. In ThinLine each pixel covers 4 x 4 texels with one white column,
// giving 255 / 4, about 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureScales,
    ::testing::Values(
        // A flat colour stays that colour, see-through or not.
        ScaleCase{"Flat", [] { return Filled(40, 30, [](int, int) { return Rgba{200, 90, 30, 255}; }); }, 10, 6,
                  {200, 90, 30, 255}, 1},
        ScaleCase{"FlatSeeThrough", [] { return Filled(40, 30, [](int, int) { return Rgba{200, 90, 30, 100}; }); }, 7,
                  5, {200, 90, 30, 100}, 2},
        // Red beside clear: the average is half as opaque but still red, not darkened by
        // the clear texels' black.
        ScaleCase{"EdgeOfClear",
                  [] { return Filled(8, 8, [](int x, int) { return x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0}; }); },
                  1, 1, {255, 0, 0, 128}, 3},
        // A line one texel wide is a quarter of each pixel it crosses, never skipped.
        ScaleCase{"ThinLine",
                  [] { return Filled(16, 16, [](int x, int) { return x % 4 == 1 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255}; }); },
                  4, 4, {64, 64, 64, 255}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureScaler, RefusesToEnlargeOrToMakeNothing) {
    eng::PixelImage source(8, 8);
    source.Fill(10, 20, 30, 40);
    // std::move only casts, so the source can be used again below as long as a refused call takes
    // nothing from it. Here the width alone is too large, 9 against 8.
    EXPECT_TRUE(eng::PictureScaler::ScaleDown(std::move(source), 9, 8).empty());
    EXPECT_TRUE(eng::PictureScaler::ScaleDown(std::move(source), 0, 4).empty());
    ASSERT_FALSE(source.empty()) << "a refused source is left as it was";
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(source, 3, 3), {10, 20, 30, 40}, 0));
    EXPECT_TRUE(eng::PictureScaler::ScaleDown(eng::PixelImage{}, 1, 1).empty());
}

}  // namespace
