/*
 * Turns label markup into runs of text by size. ParseRichText goes from one '<' to the next with a
 * stack of open sizes and the start of the literal text not yet emitted; a recognised tag first
 * flushes that text under the size in force, then changes the stack. StripRichText joins the runs
 * of the same parse, so the two agree on what is a tag.
 */
#include "platform/render/RichText.h"

#include <charconv>

namespace eng {
namespace {

constexpr std::string_view kOpen = "<size=";
constexpr std::string_view kClose = "</size>";

// Reads "<size=N>" at `pos`: the size and the length of the tag, or a size of 0.
std::pair<float, std::size_t> ReadOpenTag(std::string_view text, std::size_t pos) {
    if (text.substr(pos, kOpen.size()) != kOpen) return {0.0f, 0};
    const std::size_t start = pos + kOpen.size();
    const std::size_t end = text.find('>', start);
    if (end == std::string_view::npos) return {0.0f, 0};
    float size = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    const auto [stop, error] = std::from_chars(first, last, size);
    // The number must fill the whole tag: "<size=12px>" stops at 'p', short of `last`, and is
    // refused. The negated comparison also turns away NaN.
    if (error != std::errc() || stop != last || !(size > 0.0f) || size > 10000.0f) return {0.0f, 0};
    return {size, end + 1 - pos};
}

void Append(std::vector<TextSpan>& spans, float size, std::string_view text) {
    if (text.empty()) return;
    // Tags around nothing leave no seam: in "a<size=5></size>b" the empty text is dropped and "b"
    // joins "a".
    if (!spans.empty() && spans.back().size == size) {
        spans.back().text += text;
    } else {
        spans.push_back({std::string(text), size});
    }
}

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text) {
    std::vector<TextSpan> spans;
    std::vector<float> open;
    std::size_t literalStart = 0;
    const auto current = [&] { return open.empty() ? 0.0f : open.back(); };
    for (std::size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos + 1)) {
        if (auto [size, length] = ReadOpenTag(text, pos); length > 0) {
            Append(spans, current(), text.substr(literalStart, pos - literalStart));
            open.push_back(size);
            literalStart = pos + length;
            // The loop searches on from pos + 1, so one step back lets a tag that follows directly
            // be found.
            pos = literalStart - 1;
        } else if (!open.empty() && text.substr(pos, kClose.size()) == kClose) {
            Append(spans, current(), text.substr(literalStart, pos - literalStart));
            open.pop_back();
            literalStart = pos + kClose.size();
            pos = literalStart - 1;
        }
    }
    // A size that is never closed holds to the end of the text.
    Append(spans, current(), text.substr(literalStart));
    return spans;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextSpan& span : ParseRichText(text)) plain += span.text;
    return plain;
}

}  // namespace eng
