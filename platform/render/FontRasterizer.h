#pragma once
// What turns text into glyph pixels: font files opened at a pixel size, measured and
// drawn as coverage. The engine lays text out itself (TextRasterizer) and knows no font
// format: the back end installs its rasterizer at start-up (platform/setup), and until
// one is installed no font opens, so no text is drawn. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A run of text drawn in one font: one byte a pixel, how much of the pixel the glyphs
// cover (0 none, 255 all), rows packed.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    bool empty() const { return width <= 0 || height <= 0; }
};

// One face of a font file at one pixel size. Its metrics are in pixels.
class Font {
public:
    virtual ~Font() = default;

    virtual bool HasGlyph(char32_t cp) const = 0;
    // How far `utf8` advances the pen, kerning included; 0 when it cannot be measured.
    virtual int Width(const std::string& utf8) const = 0;
    virtual int Ascent() const = 0;    // above the baseline, positive
    virtual int Descent() const = 0;   // below the baseline, negative
    virtual int LineSkip() const = 0;  // from one baseline to the next
    // `utf8` drawn from the top of its ascent, or empty coverage on failure.
    virtual GlyphCoverage Render(const std::string& utf8) const = 0;
};

class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;

    // Face `index` of `file` at `pixelSize` pixels, its strokes thickened when
    // `emboldened` (for a family without a bold file). Null with the reason in `error`.
    virtual std::shared_ptr<Font> Open(const std::filesystem::path& file, int index, int pixelSize, bool emboldened,
                                       std::string& error) = 0;

    // The rasterizer fonts are opened with from now on (null: none).
    static void Install(std::shared_ptr<FontRasterizer> rasterizer);
    // The installed rasterizer, or null.
    static FontRasterizer* Installed();
};

}  // namespace eng
