#pragma once
// A picture on the object's rectangle, tinted by its colour. Three ways to fill the
// rectangle:
//   Simple  the whole picture stretched over it (or fitted inside it, centred on the
//           pivot, with preserveAspect);
//   Sliced  nine-slice: the corners keep their size, the edges and the centre stretch;
//           the borders are the image's own ("border" field) or else the picture's;
//   Filled  the left `fillAmount` (0..1) of the picture over the same part of the rectangle.
// Art is drawn at twice the layout size, so a picture's native size in layout units is
// its art size (the picture file's pixels) divided by kArtPixelsPerUnit; slice borders
// are scaled the same way.
// Without a picture it draws its colour flat.
//
// A picture named by a layout ("sprite") is loaded only when the image is first drawn or
// its picture is asked for: a template and the screens made hidden at start-up hold its
// path alone, so a screen's pictures are read when it first shows.
#include <string>
#include <string_view>

#include "platform/render/Graphic.h"
#include "platform/render/Texture.h"

namespace eng {

class Image : public ComponentOf<Image, Graphic> {
public:
    static constexpr const char* kTypeName = "Image";
    static constexpr float kArtPixelsPerUnit = 2.0f;

    enum class Type { Simple, Sliced, Filled };

    // The picture, loaded now when only its path was known so far.
    const TexturePtr& sprite() const;
    void SetSprite(TexturePtr texture);
    // Loads through the resource store (a visible placeholder when missing).
    void SetSpritePath(std::string_view path);
    // Resource path of the picture, empty without one (loads nothing).
    std::string spritePath() const;
    // Whether the picture is still only a path (for tests and diagnostics).
    bool spritePending() const { return !pendingPath_.empty(); }
    // Lets go of a picture read from the layout's path, back to the path alone, so the
    // store can drop it (a screen that closes); the next draw reads it again. Returns
    // that path, or empty when the picture was set in code or is not loaded.
    std::string ReleaseLayoutPicture();

    Type type() const { return type_; }
    void SetType(Type type);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    // The slice borders in picture pixels: the image's own when set, else the picture's.
    Texture::Border border() const;
    void SetBorder(Texture::Border border);

    // Sizes the object to the picture's native size.
    void SetNativeSize();

    void Draw(RenderContext& context, float groupAlpha) override;
    // Reads "sprite" (path), "color", "alpha", "raycastTarget", "imageType" ("Simple",
    // "Sliced", "Filled"), "fillAmount", "preserveAspect", "border" ([l, b, r, t] pixels).
    void ReadFields(FieldReader& fields) override;

private:
    Rect DrawnRect(Rect rect) const;
    void DrawSimple(RenderContext& context, Rect rect, Color color) const;
    void DrawSliced(RenderContext& context, Rect rect, Color color) const;

    // The picture, or empty with pendingPath_ set until it is first needed.
    mutable TexturePtr sprite_;
    mutable std::string pendingPath_;
    // The layout's path the loaded picture came from; empty once set in code.
    mutable std::string loadedFrom_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    Texture::Border border_;
};

}  // namespace eng
