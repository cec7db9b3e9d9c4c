/*
 * Draws a picture or a flat colour on the object's rectangle and loads a layout's picture only on
 * demand. Reading the fields stores just a path; the first call that needs the texture goes
 * through sprite(), which loads it and remembers where it came from so that it can be released
 * again. Drawing fits the rectangle, then emits either one quad or a nine-slice grid. Setters that
 * change the look mark the render state dirty.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <vector>

#include "platform/resources/Resources.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace eng {

const TexturePtr& Image::sprite() const {
    if (!pendingPath_.empty()) {
        sprite_ = Resources::LoadTexture(pendingPath_);
        loadedFrom_ = std::move(pendingPath_);
        // A moved-from string has no guaranteed content, and this one must be empty because that
        // is what marks the picture as loaded.
        pendingPath_.clear();
    }
    return sprite_;
}

std::string Image::ReleaseLayoutPicture() {
    // Only a picture loaded from a layout path qualifies, since one set in code has no path here
    // to reload it from.
    if (loadedFrom_.empty() || !sprite_) return {};
    sprite_.reset();
    // The path moves back from loadedFrom_ to pendingPath_; at most one of the two is ever filled.
    pendingPath_ = loadedFrom_;
    loadedFrom_.clear();
    RenderState::MarkDirty();
    return pendingPath_;
}

void Image::SetSprite(TexturePtr texture) {
    // Both paths are dropped before the comparison, so setting the very texture the layout loaded
    // still makes it count as set in code.
    pendingPath_.clear();
    loadedFrom_.clear();
    if (sprite_ == texture) return;
    sprite_ = std::move(texture);
    RenderState::MarkDirty();
}

void Image::SetSpritePath(std::string_view path) { SetSprite(path.empty() ? nullptr : Resources::LoadTexture(path)); }

std::string Image::spritePath() const {
    if (!pendingPath_.empty()) return pendingPath_;
    return sprite_ ? sprite_->path() : std::string();
}

void Image::SetType(Type type) {
    if (type_ == type) return;
    type_ = type;
    RenderState::MarkDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so 1.5 on a full image changes nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    RenderState::MarkDirty();
}

void Image::SetPreserveAspect(bool on) {
    if (preserveAspect_ == on) return;
    preserveAspect_ = on;
    RenderState::MarkDirty();
}

Texture::Border Image::border() const {
    // The image's own border is tested first, so a pending picture is not loaded when it isn't
    // needed. After sprite() gives a texture, sprite_ can be read directly.
    if (border_.any() || !sprite()) return border_;
    return sprite_->border();
}

void Image::SetBorder(Texture::Border border) {
    border_ = border;
    RenderState::MarkDirty();
}

void Image::SetNativeSize() {
    if (!sprite() || !gameObject()) return;
    // Art of 200 by 100 pixels gives a size of 100 by 50.
    gameObject()->SetSize({sprite_->artWidth() / kArtPixelsPerUnit, sprite_->artHeight() / kArtPixelsPerUnit});
}

void Image::Draw(RenderContext& context, float groupAlpha) {
    const GameObject* object = gameObject();
    if (!object) return;
    Color color = color_;
    color.a *= groupAlpha;
    // Leaving here also keeps a fully transparent image from loading its pending picture.
    if (color.a <= 0.0f) return;
    const Rect rect = DrawnRect(object->localRect());
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    // A sliced image without a picture or borders is drawn as a simple one.
    if (type_ == Type::Sliced && sprite() && border().any()) {
        DrawSliced(context, rect, color);
    } else {
        DrawSimple(context, rect, color);
    }
}

Rect Image::DrawnRect(Rect rect) const {
    if (!preserveAspect_ || type_ == Type::Sliced || !sprite() || sprite_->artHeight() <= 0 || rect.h <= 0) return rect;
    const float pictureAspect = static_cast<float>(sprite_->artWidth()) / static_cast<float>(sprite_->artHeight());
    const Vec2 pivot = gameObject()->pivot();
    // The rectangle is wider than the picture, so the width shrinks. A square picture in 200 by
    // 100 becomes 100 wide, and a pivot of 0.5 moves it right by 50.
    if (rect.w / rect.h > pictureAspect) {
        const float w = rect.h * pictureAspect;
        rect.x += (rect.w - w) * pivot.x;
        rect.w = w;
    } else {
        const float h = rect.w / pictureAspect;
        rect.y += (rect.h - h) * pivot.y;
        rect.h = h;
    }
    return rect;
}

void Image::DrawSimple(RenderContext& context, Rect rect, Color color) const {
    float uMax = 1.0f;
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f) return;
        // Rectangle and texture are cut by the same share, so the picture isn't squeezed: at 0.25
        // a width of 200 becomes 50 and u stops at 0.25.
        rect.w *= fillAmount_;
        uMax = fillAmount_;
    }
    const Affine world = gameObject()->worldMatrix();
    const Vec2 corners[4] = {world.Apply({rect.x, rect.y}), world.Apply({rect.x + rect.w, rect.y}),
                             world.Apply({rect.x + rect.w, rect.y + rect.h}), world.Apply({rect.x, rect.y + rect.h})};
    context.DrawQuad(sprite().get(), corners, {0.0f, 0.0f}, {uMax, 1.0f}, color);
}

namespace {

// Border widths in layout units, shrunk together when they do not fit the rectangle.
void FitBorders(float extent, float& first, float& second) {
    const float total = first + second;
    // Borders of 20 and 40 in an extent of 30 are halved to 10 and 20, which keeps their ratio and
    // leaves no middle part.
    if (total > extent && total > 0.0f) {
        first *= extent / total;
        second *= extent / total;
    }
}

}  // namespace

void Image::DrawSliced(RenderContext& context, Rect rect, Color color) const {
    const Texture::Border b = border();
    // Borders are in art pixels, so the texture coordinates come from the art size too.
    const float tw = static_cast<float>(std::max(1, sprite_->artWidth()));
    const float th = static_cast<float>(std::max(1, sprite_->artHeight()));
    float left = b.left / kArtPixelsPerUnit, right = b.right / kArtPixelsPerUnit;
    float bottom = b.bottom / kArtPixelsPerUnit, top = b.top / kArtPixelsPerUnit;
    FitBorders(rect.w, left, right);
    FitBorders(rect.h, bottom, top);

    // The four grid lines along each axis: outer edge, inner border, inner border, outer edge.
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.w - right, rect.x + rect.w};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.h - top, rect.y + rect.h};
    // These use the unshrunk borders, so a shrunk corner still shows its whole part of the
    // picture. A left border of 16 in art 64 wide ends at u 0.25 and is 8 units wide.
    const float us[4] = {0.0f, b.left / tw, 1.0f - b.right / tw, 1.0f};
    const float vs[4] = {1.0f, 1.0f - b.bottom / th, b.top / th, 0.0f};  // v runs down the picture

    const Affine world = gameObject()->worldMatrix();
    Vertex vertices[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Each grid point is transformed by itself, so the slices follow the object's rotation
            // and scale.
            vertices[row * 4 + col] = {world.Apply({xs[col], ys[row]}), {us[col], vs[row]}, color};
        }
    }
    int indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Index of the cell's first corner in the grid of four per row. The centre cell has a
            // = 5 and gives triangles 5, 6, 10 and 5, 10, 9; nine cells of six indices fill the
            // 54.
            const int a = row * 4 + col;
            const int cell[6] = {a, a + 1, a + 5, a, a + 5, a + 4};
            for (int i : cell) indices[n++] = i;
        }
    }
    context.DrawTriangles(sprite_.get(), vertices, 16, indices, 54);
}

void Image::ReadFields(FieldReader& fields) {
    std::string path;
    if (fields.Read("sprite", path)) {
        SetSprite(nullptr);
        pendingPath_ = path;
        // Needed here because SetSprite(nullptr) returns early when no picture was loaded.
        RenderState::MarkDirty();
    }
    fields.Read("color", color_);
    float alpha = 1.0f;
    // Read after the colour so that a separate alpha overrides the colour's own.
    if (fields.Read("alpha", alpha)) color_.a = alpha;
    fields.Read("raycastTarget", raycastTarget_);
    fields.ReadChoice("imageType", type_,
                      {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    // The field is written directly, past SetFillAmount, so the clamp is repeated.
    if (fields.Read("fillAmount", fillAmount_)) fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
    fields.Read("preserveAspect", preserveAspect_);
    std::vector<float> border;
    if (fields.Read("border", border)) {
        if (border.size() == 4) {
            border_ = {border[0], border[1], border[2], border[3]};
        } else {
            fields.Fail("border", "expected [left, bottom, right, top]");
        }
    }
}

}  // namespace eng
