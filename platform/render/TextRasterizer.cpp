/*
 * Lays out spans of sized text in lines and paints them as white pixels whose alpha is the glyph
 * coverage. BuildLayout picks one face for the whole text, SplitWords cuts it where lines may
 * break, FillLines packs the words into lines, and MeasureLines trims and sizes them. Measure
 * stops there, while Render composites each fragment onto an image. RenderRun caches rendered runs
 * in runs_, with ages_ holding their keys from latest to oldest use, so the two must change
 * together.
 */
#include "platform/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Utf8.h"

namespace eng {

// A stretch that is not broken across lines, with the spaces that follow it. It has several
// fragments when the pixel size changes inside it.
struct TextRasterizer::Word {
    std::vector<Fragment> fragments;
    bool newlineAfter = false;
};

namespace {

constexpr std::size_t kRunsKept = 512;
constexpr int kMaxPicture = 4096;  // a label larger than this is cut off

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

float TextWidth(const FontPtr& font, const std::string& text) {
    if (text.empty() || !font) return 0;
    return static_cast<float>(font->Width(text));
}

// Rounds to whole pixels and never below 1: 14 units at 1.25 pixels each are 17.5, so 18.
int PixelSize(float layoutSize, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(layoutSize * pixelsPerUnit)));
}

// Removes the spaces that end a line: they take no room at a line's end.
void TrimLineEnd(std::vector<std::string*> texts) {
    // Goes backwards because the ending spaces can reach over several fragments, and stops at the
    // first text that has something left.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        std::string& text = **it;
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        // U+3000, the ideographic space, is three bytes.
        while (text.size() >= 3 && text.compare(text.size() - 3, 3, "\xE3\x80\x80") == 0) text.resize(text.size() - 3);
        if (!text.empty()) return;
    }
}

// Lays white glyphs of `run` into `target` with their coverage: target = run over target.
void Composite(const GlyphCoverage& run, PixelImage& target, int left, int top) {
    // Starts inside the run when it begins above the target: a top of -3 skips its first three
    // rows. Columns are clipped the same way.
    for (int y = std::max(0, -top); y < run.height && top + y < target.height(); ++y) {
        const std::uint8_t* src = run.alpha.data() + static_cast<std::ptrdiff_t>(y) * run.width;
        std::uint8_t* dst = target.row(top + y);
        for (int x = std::max(0, -left); x < run.width && left + x < target.width(); ++x) {
            const unsigned sa = src[x];
            if (sa == 0) continue;
            std::uint8_t* pixel = dst + static_cast<std::ptrdiff_t>(left + x) * 4;
            const unsigned da = pixel[3];
            pixel[0] = pixel[1] = pixel[2] = 255;
            // The added 127 rounds to nearest. Coverage 128 over 128 gives 128 + 16383 / 255 =
            // 192, and the sum cannot pass 255.
            pixel[3] = static_cast<std::uint8_t>(sa + (da * (255 - sa) + 127) / 255);
        }
    }
}

}  // namespace

TextRasterizer& TextRasterizer::Instance() {
    static TextRasterizer rasterizer;
    return rasterizer;
}

void TextRasterizer::ClearCache() {
    runs_.clear();
    ages_.clear();
}

std::vector<TextRasterizer::Word> TextRasterizer::SplitWords(const std::vector<TextSpan>& spans,
                                                             const TextBlockStyle& style, int face) {
    std::vector<Word> words;
    Word word;
    bool inTrailingSpace = false;
    const auto finish = [&] {
        // A newline with no text before it still makes a word, which keeps blank lines.
        if (!word.fragments.empty() || word.newlineAfter) words.push_back(std::move(word));
        // The reset is needed after the move, which leaves newlineAfter as it was; the next word
        // would end its line too.
        word = Word{};
        inTrailingSpace = false;
    };
    // The word in progress carries over from span to span, so a size change in the middle of a
    // word gives no place to break.
    for (const TextSpan& span : spans) {
        const int px = PixelSize(span.size > 0 ? span.size : style.fontSize, style.pixelsPerUnit);
        FontPtr font = FontLibrary::Instance().Open(face, px, style.bold);
        if (!font) continue;
        const auto append = [&](char32_t cp) {
            if (word.fragments.empty() || word.fragments.back().pixelSize != px) word.fragments.push_back({"", font, px, 0});
            utf8::Append(word.fragments.back().text, cp);
        };
        for (std::size_t pos = 0; pos < span.text.size();) {
            const char32_t cp = utf8::Next(span.text, pos);
            if (cp == '\r') continue;
            if (cp == '\n') {
                word.newlineAfter = true;
                finish();
            } else if (IsSpace(cp)) {
                append(cp == '\t' ? U' ' : cp);
                // Spaces stay with the word before them and the next other character starts a new
                // one: "ab  cd" splits into "ab  " and "cd".
                inTrailingSpace = true;
            } else if (utf8::IsWide(cp)) {
                // Finished before and after, so a line may break on either side of a wide
                // character.
                finish();
                append(cp);
                finish();
            } else {
                if (inTrailingSpace) finish();
                append(cp);
            }
        }
    }
    finish();
    return words;
}

// The width of a word without the spaces that end it (they vanish at a line's end).
float TextRasterizer::VisibleWidth(const Word& word) {
    // Trims copies: the word itself keeps its spaces, which count when another word follows on the
    // line.
    std::vector<std::string> texts;
    for (const Fragment& f : word.fragments) texts.push_back(f.text);
    std::vector<std::string*> pointers;
    for (std::string& text : texts) pointers.push_back(&text);
    TrimLineEnd(pointers);
    float width = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) width += TextWidth(word.fragments[i].font, texts[i]);
    return width;
}

void TextRasterizer::FillLines(std::vector<Word>& words, const TextBlockStyle& style, Layout& layout) {
    layout.lines.assign(1, Line{});
    float lineWidth = 0;  // with the spaces so far
    for (Word& word : words) {
        float width = 0;
        for (Fragment& f : word.fragments) width += (f.width = TextWidth(f.font, f.text));
        Line* line = &layout.lines.back();
        // The first word on a line is placed however wide it is, so no empty line comes before it.
        // The half pixel absorbs rounding: at wrapWidth 100, a line of 60 takes a word of 40.4 but
        // not one of 41.
        if (style.wrap && !line->fragments.empty() && lineWidth + VisibleWidth(word) > style.wrapWidth + 0.5f) {
            layout.lines.emplace_back();
            // Fetched again because growing the vector may have moved its lines.
            line = &layout.lines.back();
            lineWidth = 0;
        }
        for (Fragment& f : word.fragments) {
            if (!line->fragments.empty() && line->fragments.back().font == f.font) {
                line->fragments.back().text += f.text;  // one run keeps the font's kerning
            } else {
                line->fragments.push_back(std::move(f));
            }
        }
        lineWidth += width;
        if (word.newlineAfter) {
            // Opened even after the last word, so "a\n" has two lines.
            layout.lines.emplace_back();
            lineWidth = 0;
        }
    }
}

void TextRasterizer::MeasureLines(Layout& layout, const TextBlockStyle& style, const FontPtr& baseFont) {
    float widest = 0;
    float height = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        Line& line = layout.lines[i];
        std::vector<std::string*> texts;
        for (Fragment& f : line.fragments) texts.push_back(&f.text);
        TrimLineEnd(texts);
        // Only after the trim, whose pointers lead into these fragments.
        std::erase_if(line.fragments, [](const Fragment& f) { return f.text.empty(); });
        line.width = 0;
        line.ascent = line.descent = line.lineSkip = 0;
        const auto takeMetrics = [&line](const FontPtr& font) {
            line.ascent = std::max(line.ascent, font->Ascent());
            // Descent is negated so that it counts downwards: a font reporting -5 needs 5 pixels
            // below the baseline.
            line.descent = std::max(line.descent, -font->Descent());
            line.lineSkip = std::max(line.lineSkip, font->LineSkip());
        };
        // A blank line has no fragment to take a height from, so it gets that of the label's own
        // size.
        if (line.fragments.empty()) takeMetrics(baseFont);
        for (Fragment& f : line.fragments) {
            // Measured afresh, since FillLines may have joined texts and the trim may have
            // shortened them.
            f.width = TextWidth(f.font, f.text);
            line.width += f.width;
            takeMetrics(f.font);
        }
        widest = std::max(widest, line.width);
        const bool last = i + 1 == layout.lines.size();
        // Spacing applies between lines only. With a skip of 20, spacing 1.2, ascent 15 and
        // descent 5, two lines are 24 + 20 = 44 high.
        height += last ? static_cast<float>(line.ascent + line.descent)
                       : std::round(static_cast<float>(line.lineSkip) * style.lineSpacing);
    }
    layout.width = static_cast<int>(std::ceil(widest));
    layout.height = static_cast<int>(std::ceil(height));
}

bool TextRasterizer::BuildLayout(const std::vector<TextSpan>& spans, const TextBlockStyle& style, Layout& layout) {
    std::string plain;
    for (const TextSpan& span : spans) plain += span.text;
    // The negated comparisons refuse NaN as well as zero and negative sizes.
    if (plain.empty() || !(style.pixelsPerUnit > 0) || !(style.fontSize > 0)) return false;
    const std::optional<int> face = FontLibrary::Instance().ChooseFace(plain);
    if (!face) return false;
    const FontPtr baseFont = FontLibrary::Instance().Open(*face, PixelSize(style.fontSize, style.pixelsPerUnit), style.bold);
    if (!baseFont) return false;
    std::vector<Word> words = SplitWords(spans, style, *face);
    FillLines(words, style, layout);
    MeasureLines(layout, style, baseFont);
    return true;
}

TextBlockSize TextRasterizer::Measure(const std::vector<TextSpan>& spans, const TextBlockStyle& style) {
    Layout layout;
    if (!BuildLayout(spans, style, layout)) return {};
    return {layout.width, layout.height, static_cast<int>(layout.lines.size())};
}

std::shared_ptr<const GlyphCoverage> TextRasterizer::RenderRun(const Fragment& fragment) {
    // The key has just the font's address. The cached entry holds the FontPtr too, so the font
    // stays alive and its address cannot pass to another font while the entry exists.
    RunKey key{fragment.font.get(), fragment.text};
    if (auto it = runs_.find(key); it != runs_.end()) {
        // Splicing moves the list node without invalidating the iterator kept in the entry.
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return it->second.coverage;
    }
    GlyphCoverage made = fragment.font->Render(fragment.text);
    if (made.empty()) return nullptr;
    auto coverage = std::make_shared<const GlyphCoverage>(std::move(made));
    if (runs_.size() >= kRunsKept) {
        // Drops the run unused for longest. The map entry goes first because its key is read from
        // the list's last node.
        runs_.erase(ages_.back());
        ages_.pop_back();
    }
    ages_.push_front(key);
    runs_.emplace(std::move(key), CachedRun{coverage, fragment.font, ages_.begin()});
    return coverage;
}

PixelImage TextRasterizer::Render(const std::vector<TextSpan>& spans, const TextBlockStyle& style) {
    Layout layout;
    if (!BuildLayout(spans, style, layout) || layout.width <= 0 || layout.height <= 0) return {};
    // Only the image is capped: alignment below still uses the full layout width, and Composite
    // cuts off what falls outside.
    PixelImage target(std::min(layout.width, kMaxPicture), std::min(layout.height, kMaxPicture));
    if (target.empty()) return target;
    target.Fill(255, 255, 255, 0);
    float top = 0;
    for (const Line& line : layout.lines) {
        float x = 0;
        if (style.align == TextHAlign::Center) x = (static_cast<float>(layout.width) - line.width) * 0.5f;
        if (style.align == TextHAlign::Right) x = static_cast<float>(layout.width) - line.width;
        // Fragments of different sizes share this baseline: with a line ascent of 30, a font of
        // ascent 18 starts 12 pixels lower.
        const int baseline = static_cast<int>(top) + line.ascent;
        for (const Fragment& f : line.fragments) {
            if (auto run = RenderRun(f)) {
                // Only the drawing position is rounded; x keeps its fraction, so rounding does not
                // add up along the line.
                Composite(*run, target, static_cast<int>(std::lround(x)), baseline - f.font->Ascent());
            }
            // Advances even when the run rendered to nothing, so later fragments keep their
            // measured places.
            x += f.width;
        }
        // The same step as in MeasureLines; the two must match for the lines to fit the measured
        // height.
        top += std::round(static_cast<float>(line.lineSkip) * style.lineSpacing);
    }
    return target;
}

}  // namespace eng
