#pragma once
// A text label: a Graphic that draws a string inside its object's rectangle.
//
// The string may carry <size=N>...</size> tags (N in layout units). The font size is in
// layout units too; the label is rasterised at its on-screen pixel size (font size x
// world scale) into a cached picture that is made again only when the text, its style
// or its on-screen size changes. A colour or alpha change only tints that picture.
// While the on-screen size moves from frame to frame (a dialog growing into place), the
// last picture is drawn scaled instead, as long as it is within a tenth of the size
// asked for; the label is laid out afresh at the first frame its size holds.
// With wrapping, lines break within the object's width; with best fit, the text shrinks
// (down to the minimum size) until it fits the rectangle. Text that does not fit
// otherwise overflows the rectangle. When no installed font can draw the string it is
// skipped (FontLibrary logs why once).
//
// Layout fields: "text", "fontSize", "color", "alignment" ("UpperLeft", "UpperCenter",
// "UpperRight", "MiddleLeft", "Center" or "MiddleCenter", "MiddleRight", "LowerLeft",
// "LowerCenter", "LowerRight"), "wrap", "bold", "bestFit", "minSize", "lineSpacing",
// "raycastTarget".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Graphic.h"
#include "platform/render/Texture.h"

namespace eng {

struct TextBlockStyle;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public ComponentOf<Text, Graphic> {
public:
    static constexpr const char* kTypeName = "Text";

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool wrap() const { return wrap_; }
    void SetWrap(bool on);
    bool bold() const { return bold_; }
    void SetBold(bool on);
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on);
    float minSize() const { return minSize_; }
    void SetMinSize(float size);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    void Draw(RenderContext& context, float groupAlpha) override;
    void ReadFields(FieldReader& fields) override;

    // The picture drawn last (null before the first draw or when nothing shows).
    const TexturePtr& picture() const { return picture_; }
    // The font size the last draw used, after best fit (layout units).
    float drawnFontSize() const { return drawnFontSize_; }

    static std::optional<TextAnchor> ParseAnchor(std::string_view name);

private:
    struct PictureKey {
        float pixelsPerUnit = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        unsigned fontsVersion = 0;
        float layoutWidth = 0;  // the box in layout units
        float layoutHeight = 0;
        bool operator==(const PictureKey&) const = default;
    };
    void Changed();
    void UpdatePicture(float pixelsPerUnit, const Rect& box);
    bool StandsInFor(const PictureKey& key) const;
    float FitFactor(const TextBlockStyle& style, float boxWidth, float boxHeight) const;

    std::string text_;
    float fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool bold_ = false;
    bool bestFit_ = false;
    float minSize_ = 10;
    float lineSpacing_ = 1;

    bool stale_ = true;  // the style changed since the picture was made
    PictureKey pictureKey_;
    // The size asked for at the last draw, and in which frame: a size that differs from
    // the last frame's is on the move.
    PictureKey askedKey_;
    std::int64_t askedFrame_ = -1;
    TexturePtr picture_;
    float drawnFontSize_ = 0;
};

}  // namespace eng
