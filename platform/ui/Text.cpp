/*
 * Draws a label from a cached picture that is rasterised on demand. Setters mark the picture
 * stale; Draw works out the world scale and box, has UpdatePicture keep, stretch or remake the
 * picture, then places it by the anchor as one tinted quad. PictureKey holds what the picture
 * depends on besides the label's own style, and stale_ covers the style. Best fit searches for a
 * smaller scale through FitFactor before rendering.
 */
#include "platform/ui/Text.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/core/Time.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextRasterizer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

// "Center" and "MiddleCenter" name the same anchor. The array size is fixed at 10, so a new name
// needs a new count.
constexpr std::array<std::pair<const char*, TextAnchor>, 10> kAnchorNames{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"Center", TextAnchor::MiddleCenter},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};

// Column (0 left, 1 centre, 2 right) and row (0 top, 1 middle, 2 bottom) of an anchor.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
// Column and Row rely on TextAnchor being declared row by row in threes: LowerCenter is 7, so
// column 7 % 3 = 1 and row 7 / 3 = 2. Reordering the enum would break both.
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

TextHAlign HorizontalOf(TextAnchor a) {
    const int column = Column(a);
    return column == 0 ? TextHAlign::Left : column == 1 ? TextHAlign::Center : TextHAlign::Right;
}

// Sizes are in pixels, with half a pixel of slack: a text 100 wide fits a box of 99.6. Wrapped
// text is judged by height alone.
bool Fits(TextBlockSize size, bool wrap, float boxWidth, float boxHeight) {
    const bool widthFits = wrap || static_cast<float>(size.width) <= boxWidth + 0.5f;
    return widthFits && static_cast<float>(size.height) <= boxHeight + 0.5f;
}

// How far a picture may be scaled to stand in while the label's size moves.
constexpr float kStandInRatio = 1.1f;

// Quantised so that float noise in the world scale does not re-render the label.
float Quantise(float value) { return std::round(value * 1000.0f) / 1000.0f; }

}  // namespace

// The match is exact, including case; an unknown name gives nullopt, which ReadFields reports
// while it keeps the alignment it had.
std::optional<TextAnchor> Text::ParseAnchor(std::string_view name) {
    for (const auto& [label, anchor] : kAnchorNames) {
        if (name == label) return anchor;
    }
    return std::nullopt;
}

// Called by setters after a real change. Setting the same value again returns earlier, so it costs
// neither a new picture nor a redraw.
void Text::Changed() {
    stale_ = true;
    RenderState::MarkDirty();
}

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFontSize(float size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    Changed();
}

void Text::SetWrap(bool on) {
    if (wrap_ == on) return;
    wrap_ = on;
    Changed();
}

void Text::SetBold(bool on) {
    if (bold_ == on) return;
    bold_ = on;
    Changed();
}

void Text::SetBestFit(bool on) {
    if (bestFit_ == on) return;
    bestFit_ = on;
    Changed();
}

void Text::SetMinSize(float size) {
    if (minSize_ == size) return;
    minSize_ = size;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (lineSpacing_ == spacing) return;
    lineSpacing_ = spacing;
    Changed();
}

void Text::ReadFields(FieldReader& fields) {
    fields.Read("text", text_);
    fields.Read("fontSize", fontSize_);
    fields.Read("color", color_);
    fields.Read("raycastTarget", raycastTarget_);
    fields.Read("wrap", wrap_);
    fields.Read("bold", bold_);
    fields.Read("bestFit", bestFit_);
    fields.Read("minSize", minSize_);
    fields.Read("lineSpacing", lineSpacing_);
    std::string alignment;
    if (fields.Read("alignment", alignment)) {
        if (auto anchor = ParseAnchor(alignment)) {
            alignment_ = *anchor;
        } else {
            fields.Fail("alignment", "\"" + alignment + "\" is not an alignment (UpperLeft .. LowerRight or Center)");
        }
    }
    stale_ = true;
}

// Finds by bisection the largest scale, at most 1, at which the text fits. Eight halvings narrow
// the range 0.25..1 to about 0.003. The result is the low end, so it is a size that was measured
// to fit, or the floor, at which the text may still overflow.
float Text::FitFactor(const TextBlockStyle& style, float boxWidth, float boxHeight) const {
    TextRasterizer& rasterizer = TextRasterizer::Instance();
    if (Fits(rasterizer.Measure(ParseRichText(text_), style), wrap_, boxWidth, boxHeight)) return 1.0f;
    // With minSize 10 and fontSize 40 the floor is 0.25. A minimum above the font size gives 1, so
    // best fit never enlarges the text; a minimum of 0 or less sets no floor.
    const float smallest = std::min(1.0f, minSize_ > 0 ? minSize_ / fontSize_ : 0.0f);
    float low = smallest, high = 1.0f;  // low always fits (or is the floor), high does not
    const auto spans = ParseRichText(text_);
    for (int step = 0; step < 8; ++step) {
        const float middle = (low + high) * 0.5f;
        TextBlockStyle trial = style;
        // Scales the pixels per unit and leaves wrapWidth alone, since that is already in pixels
        // of the real box.
        trial.pixelsPerUnit = style.pixelsPerUnit * middle;
        (Fits(rasterizer.Measure(spans, trial), wrap_, boxWidth, boxHeight) ? low : high) = middle;
    }
    return low;
}

// Whether the picture, made for another size, may be drawn scaled for `key` while the
// size moves: same text, fonts and box, and a size within a tenth of the picture's.
bool Text::StandsInFor(const PictureKey& key) const {
    // boxWidth and boxHeight are not compared: they are pixel sizes and change with the scale,
    // while the layout sizes show whether the box itself changed.
    if (stale_ || !picture_ || key.fontsVersion != pictureKey_.fontsVersion || key.layoutWidth != pictureKey_.layoutWidth ||
        key.layoutHeight != pictureKey_.layoutHeight || !(pictureKey_.pixelsPerUnit > 0)) {
        return false;
    }
    const float ratio = key.pixelsPerUnit / pictureKey_.pixelsPerUnit;
    // A picture made at 2 pixels per unit stands in for sizes between about 1.82 and 2.2, both
    // ends excluded.
    return ratio > 1.0f / kStandInRatio && ratio < kStandInRatio;
}

void Text::UpdatePicture(float pixelsPerUnit, const Rect& box) {
    // The pixel width enters the key for wrapping or best fit, the pixel height for best fit
    // alone. The layout size is in the key in each case, so a resized box gives a new picture.
    const bool boxMatters = wrap_ || bestFit_;
    PictureKey key{Quantise(pixelsPerUnit),
                   boxMatters ? static_cast<int>(std::lround(box.w * pixelsPerUnit)) : 0,
                   bestFit_ ? static_cast<int>(std::lround(box.h * pixelsPerUnit)) : 0,
                   FontLibrary::Instance().version(),
                   box.w,
                   box.h};
    const std::int64_t frame = Time::frameCount();
    // Moving means that the previous frame asked for a different key. A first draw, or one after a
    // gap in drawing, is not moving and gets its own picture at once.
    const bool moving = askedFrame_ == frame - 1 && !(key == askedKey_);
    // Recorded before the early returns, so the next frame compares with this request and not with
    // the size the picture was made for.
    askedKey_ = key;
    askedFrame_ = frame;
    if (!stale_ && key == pictureKey_) return;
    if (moving && StandsInFor(key)) {
        // Laid out once the size holds: that frame must be drawn.
        RenderState::AskRedraw();
        return;
    }
    // The key is stored before anything can fail, so an empty text or an empty render is not tried
    // again until the key or the style changes.
    stale_ = false;
    pictureKey_ = key;
    picture_.reset();
    drawnFontSize_ = 0;
    // Also keeps a zero font size away from the division in FitFactor.
    if (text_.empty() || !(fontSize_ > 0)) return;

    TextBlockStyle style;
    style.fontSize = fontSize_;
    style.pixelsPerUnit = key.pixelsPerUnit;
    style.bold = bold_;
    style.wrap = wrap_;
    style.wrapWidth = box.w * key.pixelsPerUnit;
    style.lineSpacing = lineSpacing_;
    style.align = HorizontalOf(alignment_);
    float factor = 1.0f;
    if (bestFit_) factor = FitFactor(style, box.w * key.pixelsPerUnit, box.h * key.pixelsPerUnit);
    // pictureKey_ keeps the unshrunk scale. Draw divides by that one, so the smaller picture also
    // takes up less room in the box.
    style.pixelsPerUnit *= factor;
    if (PixelImage pixels = TextRasterizer::Instance().Render(ParseRichText(text_), style); !pixels.empty()) {
        picture_ = std::make_shared<Texture>(std::move(pixels), std::string());
        drawnFontSize_ = fontSize_ * factor;
    }
}

void Text::Draw(RenderContext& context, float groupAlpha) {
    GameObject* object = gameObject();
    if (!object) return;
    const Affine world = object->worldMatrix();
    const Vec2 scale = world.ScaleFactors();
    // Written as negated comparisons so that a NaN scale is skipped too.
    if (!(scale.y > 1e-4f) || !(scale.x > 1e-4f)) return;
    const Rect box = object->localRect();
    UpdatePicture(scale.y, box);
    Color tint = color_;
    // The group's fade goes into the tint and not into the key, so fading does not rasterise the
    // text again.
    tint.a *= groupAlpha;
    if (!picture_ || tint.a <= 0.0f) return;

    // The picture's pixels at 1/pixelsPerUnit layout units each, placed by the anchor.
    const float ppu = pictureKey_.pixelsPerUnit;
    const float w = static_cast<float>(picture_->width()) / ppu;
    const float h = static_cast<float>(picture_->height()) / ppu;
    // Half the free width times the column: a picture 100 wide in a box of 300 is offset by 0, 100
    // or 200. Text wider than the box makes the offset negative and overflows on the side away
    // from the anchor.
    const float x = box.x + (box.w - w) * 0.5f * static_cast<float>(Column(alignment_));
    // y grows upwards here, so the row is flipped: the upper row gets the full free height and the
    // lower row none.
    const float y = box.y + (box.h - h) * 0.5f * static_cast<float>(2 - Row(alignment_));
    Vec2 corners[4] = {world.Apply({x, y}), world.Apply({x + w, y}), world.Apply({x + w, y + h}),
                       world.Apply({x, y + h})};
    const bool upright = std::fabs(world.b) < 1e-4f && std::fabs(world.c) < 1e-4f && world.a > 0 && world.d > 0;
    const bool ownSize = ppu == Quantise(scale.y);
    if (upright && ownSize && std::fabs(scale.x - scale.y) < 1e-4f) {
        // Whole pixels keep the glyphs as sharp as they were rasterised.
        const Vec2 origin{std::round(corners[0].x), std::round(corners[0].y)};
        const float pw = static_cast<float>(picture_->width());
        const float ph = static_cast<float>(picture_->height());
        corners[0] = origin;
        corners[1] = {origin.x + pw, origin.y};
        corners[2] = {origin.x + pw, origin.y + ph};
        corners[3] = {origin.x, origin.y + ph};
    }
    context.DrawQuad(picture_.get(), corners, {0, 0}, {1, 1}, tint);
}

}  // namespace eng
