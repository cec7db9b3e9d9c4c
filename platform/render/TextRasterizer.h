#pragma once
// Lays text out in lines and draws it into a picture: white glyphs whose alpha is the
// coverage, so a label tints it with its colour when drawing. Lines break at spaces,
// at line feeds and around Chinese and Japanese characters when wrapping is on; a word
// longer than the line stays whole. Runs of different sizes share a baseline.
// Rendered runs are kept in a small cache, so labels that show the same strings (or
// come back to an earlier one) do not render them again. Main thread only.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RichText.h"

namespace eng {

enum class TextHAlign { Left, Center, Right };

struct TextBlockStyle {
    float fontSize = 40;        // layout units, for runs without a size tag
    float pixelsPerUnit = 1;    // on-screen pixels per layout unit
    bool bold = false;
    bool wrap = false;
    float wrapWidth = 0;        // pixels; lines break before exceeding it when wrapping
    float lineSpacing = 1;      // multiple of the font's line height
    TextHAlign align = TextHAlign::Left;
};

struct TextBlockSize {
    int width = 0;   // pixels
    int height = 0;
    int lines = 0;
};

class TextRasterizer {
public:
    static TextRasterizer& Instance();

    // The size the text takes; zero when it is empty or no font can draw it.
    TextBlockSize Measure(const std::vector<TextSpan>& spans, const TextBlockStyle& style);
    // The text drawn into a new picture, or an empty one when the text is empty or no
    // font can draw it.
    PixelImage Render(const std::vector<TextSpan>& spans, const TextBlockStyle& style);

    std::size_t cachedRuns() const { return runs_.size(); }
    void ClearCache();

private:
    struct Fragment {
        std::string text;
        FontPtr font;
        int pixelSize = 0;
        float width = 0;
    };
    struct Line {
        std::vector<Fragment> fragments;
        float width = 0;      // without trailing spaces
        int ascent = 0;
        int descent = 0;      // below the baseline, positive
        int lineSkip = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
    };
    struct Word;

    bool BuildLayout(const std::vector<TextSpan>& spans, const TextBlockStyle& style, Layout& layout);
    std::vector<Word> SplitWords(const std::vector<TextSpan>& spans, const TextBlockStyle& style, int face);
    void FillLines(std::vector<Word>& words, const TextBlockStyle& style, Layout& layout);
    static float VisibleWidth(const Word& word);
    void MeasureLines(Layout& layout, const TextBlockStyle& style, const FontPtr& baseFont);
    std::shared_ptr<const GlyphCoverage> RenderRun(const Fragment& fragment);

    using RunKey = std::tuple<const void*, std::string>;
    struct CachedRun {
        std::shared_ptr<const GlyphCoverage> coverage;
        FontPtr font;  // keeps the key's font alive, so the key stays unique
        std::list<RunKey>::iterator age;
    };
    std::map<RunKey, CachedRun> runs_;
    std::list<RunKey> ages_;  // most recently used first
};

}  // namespace eng
