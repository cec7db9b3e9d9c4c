#pragma once
// The rich-text markup that labels understand: <size=N>...</size> draws the enclosed
// text at N layout units instead of the label's own size; tags nest. Anything else that
// looks like a tag (including a </size> with nothing open) is ordinary text.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextSpan {
    std::string text;
    float size = 0;  // layout units; 0 means the label's own size

    bool operator==(const TextSpan&) const = default;
};

// The text cut into runs of one size; neighbouring runs of the same size are merged.
std::vector<TextSpan> ParseRichText(std::string_view text);
// The text without its markup.
std::string StripRichText(std::string_view text);

}  // namespace eng
