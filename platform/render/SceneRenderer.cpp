/*
 * Walks the object tree depth first and sends its graphics to a RenderContext. DrawObject folds
 * the object's canvas groups into the alpha, then picks DrawTree, which draws graphics and then
 * children under the mask's clip, or DrawSnapshot, which records the subtree at scale 1, renews
 * the stored picture when the recording differs and draws it as one quad. Recording and renewing
 * both go back through DrawTree, each with a context of its own. Draw ends by storing the
 * counters, size and brightness that NeedsDraw compares.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/Device.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListRecorder.h"
#include "platform/render/Graphic.h"
#include "platform/render/Mask.h"
#include "platform/render/PixmanTarget.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/SnapshotLayer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace eng {

namespace {

// What a component is to the renderer, found by its type once and kept on it.
enum RenderKind : std::uint8_t { kLooked = 1, kGraphic = 2, kGroup = 4, kMask = 8, kLayer = 16 };

// The casts run only while nothing is kept. kLooked makes the kept value nonzero even for a
// component of none of the four kinds, so it is not looked at again; one that is just a Mask gets
// 1 | 8 = 9.
std::uint8_t KindsOf(const Component& component) {
    std::uint8_t kinds = component.renderKinds();
    if (kinds == 0) {
        kinds = kLooked;
        if (dynamic_cast<const Graphic*>(&component)) kinds |= kGraphic;
        if (dynamic_cast<const CanvasGroup*>(&component)) kinds |= kGroup;
        if (dynamic_cast<const Mask*>(&component)) kinds |= kMask;
        if (dynamic_cast<const SnapshotLayer*>(&component)) kinds |= kLayer;
        component.KeepRenderKinds(kinds);
    }
    return kinds;
}

// The object's mask that clips its children (as Mask::ClippingOn).
const Mask* MaskOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        // The bit stands for a dynamic_cast that succeeded, which is what makes the static_cast
        // below valid.
        if (!(KindsOf(*component) & kMask)) continue;
        const auto* mask = static_cast<const Mask*>(component.get());
        if (mask->enabled() && !mask->isDestroying()) return mask;
    }
    return nullptr;
}

// The object's snapshot layer, when one is on.
SnapshotLayer* LayerOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (!(KindsOf(*component) & kLayer)) continue;
        auto* layer = static_cast<SnapshotLayer*>(component.get());
        if (layer->enabled() && !layer->isDestroying() && layer->on()) return layer;
    }
    return nullptr;
}

// Passes the drawing on to a context whose pixels are the part of the screen from
// (left, top) on: world points (y up from the screen's bottom) and screen clips (y down
// from its top) are moved to match. To what draws through it, it is the whole screen.
class ShiftedContext : public RenderContext {
public:
    // The y shift turns a distance from the screen's bottom into one from the picture's bottom.
    // With a screen 600 high, a picture 100 high and top 200, it is 100 + 200 - 600 = -300, so
    // world y 300 lands on 0 and 400 on 100.
    ShiftedContext(RenderContext& inner, int screenWidth, int screenHeight, int left, int top)
        : inner_(inner),
          shift_{static_cast<float>(-left), static_cast<float>(inner.height() + top - screenHeight)},
          left_(static_cast<float>(left)),
          top_(static_cast<float>(top)),
          width_(screenWidth),
          height_(screenHeight) {}

    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override {
        // The caller's vertices are const, so a copy is moved; keeping it as a member lets later
        // calls reuse its storage.
        moved_.assign(vertices, vertices + vertexCount);
        for (Vertex& vertex : moved_) vertex.position = vertex.position + shift_;
        inner_.DrawTriangles(texture, moved_.data(), vertexCount, indices, indexCount);
    }
    void PushClip(Rect screenRect) override {
        // Clips count y down from the top, as the picture's rows do, so taking off the corner is
        // enough and no height comes in.
        screenRect.x -= left_;
        screenRect.y -= top_;
        inner_.PushClip(screenRect);
    }
    void PopClip() override { inner_.PopClip(); }
    void BeginSource(const void* source) override { inner_.BeginSource(source); }
    // The screen's size, not the picture's: DrawTree flips mask rectangles with height(), and
    // PushClip expects the result in screen coordinates.
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    RenderContext& inner_;
    Vec2 shift_;
    float left_, top_;
    int width_, height_;
    std::vector<Vertex> moved_;
};

}  // namespace

bool SceneRenderer::NeedsDraw(const RenderContext& context) const {
    return !drawn_ || RenderState::redrawAsked() || objectsVersion_ != GameObject::changeCounter() || graphicsVersion_ != RenderState::version() ||
           width_ != context.width() || height_ != context.height() || brightness_ != Device::brightness();
}

void SceneRenderer::Draw(RenderContext& context) {
    graphicsDrawn_ = 0;
    // Cleared before the walk, so that a redraw asked for while drawing is still standing
    // afterwards.
    RenderState::ForgetRedraw();
    const auto& roots = Scene::Current().roots();
    for (std::size_t i = 0; i < roots.size(); ++i) DrawObject(*roots[i], 1.0f, context);
    DrawBrightness(context);
    // Taken after drawing: whatever a draw itself settled (a text laid out) is on screen.
    drawn_ = true;
    // DrawSnapshot sets an object's scale and puts it back during the walk; reading the counter
    // only now keeps such changes from asking for another frame.
    objectsVersion_ = GameObject::changeCounter();
    graphicsVersion_ = RenderState::version();
    width_ = context.width();
    height_ = context.height();
    brightness_ = Device::brightness();
}

// The window's brightness is a black veil over the whole frame.
void SceneRenderer::DrawBrightness(RenderContext& context) {
    // Brightness 0.7 gives a black quad of alpha 0.3; at 1 or above nothing is drawn.
    const float veil = 1.0f - Device::brightness();
    if (veil <= 0.0f) return;
    const float w = static_cast<float>(context.width());
    const float h = static_cast<float>(context.height());
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    static const char kVeil = 0;  // names the veil as a source of drawing
    context.BeginSource(&kVeil);
    context.DrawQuad(nullptr, corners, {0, 0}, {1, 1}, {0, 0, 0, veil});
}

// Groups on one object multiply in component order: 0.5 from above and a group of 0.8 give 0.4. A
// group that ignores its parents gives 0.8 there, and also drops what earlier groups on the same
// object contributed.
float SceneRenderer::ApplyGroups(const GameObject& object, float parentAlpha) {
    float alpha = parentAlpha;
    for (const auto& component : object.components()) {
        if (!(KindsOf(*component) & kGroup)) continue;
        const auto* group = static_cast<const CanvasGroup*>(component.get());
        if (!group->enabled() || group->isDestroying()) continue;
        alpha = (group->ignoreParentGroups() ? 1.0f : alpha) * group->alpha();
    }
    return alpha;
}

// Climbs to the root first and applies the groups on the way back down, because an ignoring group
// must discard only what lies above it.
float SceneRenderer::GroupAlpha(const GameObject& object) {
    const float above = object.parent() ? GroupAlpha(*object.parent()) : 1.0f;
    return ApplyGroups(object, above);
}

void SceneRenderer::DrawGraphics(GameObject& object, float alpha, RenderContext& context) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!(KindsOf(*components[i]) & kGraphic)) continue;
        auto* graphic = static_cast<Graphic*>(components[i].get());
        if (!graphic->enabled() || graphic->isDestroying()) continue;
        // Must come before the graphic's Draw: SameDrawings tells commands apart by their source
        // as well as their content.
        context.BeginSource(graphic);
        graphic->Draw(context, alpha);
        ++graphicsDrawn_;
    }
}

void SceneRenderer::DrawObject(GameObject& object, float parentAlpha, RenderContext& context) {
    if (!object.activeSelf() || object.isDestroying()) return;
    const float alpha = ApplyGroups(object, parentAlpha);
    // The object's own groups are already in `alpha` here, so neither branch may apply them again.
    if (SnapshotLayer* layer = LayerOn(object)) {
        DrawSnapshot(object, *layer, alpha, context);
        return;
    }
    DrawTree(object, alpha, context);
}

void SceneRenderer::DrawTree(GameObject& object, float alpha, RenderContext& context) {
    const Mask* mask = MaskOn(object);
    // The object's graphics are drawn before its clip is pushed, so a mask does not clip its own
    // graphic. An alpha of 0 skips these graphics but not the children, since a group below may
    // ignore its parents and be visible.
    if (alpha > 0.0f && (!mask || mask->showGraphic())) DrawGraphics(object, alpha, context);
    if (object.childCount() == 0) return;
    const bool clips = mask != nullptr;
    if (clips) context.PushClip(ScreenRectOf(object, static_cast<float>(context.height())));
    for (std::size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.child(i), alpha, context);
    if (clips) context.PopClip();
}

void SceneRenderer::DrawSnapshot(GameObject& object, SnapshotLayer& layer, float alpha, RenderContext& context) {
    // The picture fades as one, so at alpha 0 there is nothing to record or show.
    if (alpha <= 0.0f) return;
    // The real scale is put back only after TakeSnapshot, which also draws the subtree and inverts
    // the world matrix at scale 1, and before the return for a missing picture, which would
    // otherwise leave the object at scale 1.
    const Vec2 scale = object.localScale();
    object.SetLocalScale({1, 1});
    DrawList& now = layer.recording();
    {
        DrawListRecorder recorder(now, context.width(), context.height());
        // Calls DrawTree, not DrawObject, which would find this same layer again and recurse
        // without end. Alpha 1 keeps the fade out of the recording, so a change of fade alone does
        // not renew the snapshot.
        DrawTree(object, 1.0f, recorder);
    }
    if (!layer.taken() || !SameDrawings(now, layer.drawn())) TakeSnapshot(object, layer, context.width(), context.height());
    object.SetLocalScale(scale);
    if (!layer.picture()) return;
    // Read after the scale is back: the corners are kept in the object's own space, so this matrix
    // stretches the picture. At scale 0.5 it covers half the width and height it was taken at.
    const Affine m = object.worldMatrix();
    const Vec2* own = layer.corners();
    const Vec2 corners[4] = {m.Apply(own[0]), m.Apply(own[1]), m.Apply(own[2]), m.Apply(own[3])};
    context.BeginSource(&layer);
    context.DrawQuad(layer.picture(), corners, {0, 0}, {1, 1}, {1, 1, 1, alpha});
    ++graphicsDrawn_;
}

// Order counts: the lists are compared position by position, with the cheap identity fields tried
// before the contents.
bool SceneRenderer::SameDrawings(const DrawList& a, const DrawList& b) {
    const auto& mine = a.commands();
    const auto& theirs = b.commands();
    if (mine.size() != theirs.size()) return false;
    for (std::size_t k = 0; k < mine.size(); ++k) {
        const DrawList::Command& x = mine[k];
        const DrawList::Command& y = theirs[k];
        if (x.source != y.source || x.part != y.part || x.piece != y.piece || !a.SameDrawing(x, b, y)) return false;
    }
    return true;
}

// Draws the subtree, standing at scale 1, into pixels of its own the size of the screen
// pixels its drawing (just written down in the layer's recording) reaches.
void SceneRenderer::TakeSnapshot(GameObject& object, SnapshotLayer& layer, int width, int height) {
    PixelRect reach{0, 0, 0, 0};
    for (const DrawList::Command& command : layer.recording().commands()) {
        // An empty box would otherwise pull the union towards its own meaningless position. Boxes
        // spanning x 10 to 50 and 30 to 90 give a reach of 10 to 90.
        if (command.bounds.empty()) continue;
        reach = reach.empty() ? command.bounds
                              : PixelRect{std::min(reach.left, command.bounds.left), std::min(reach.top, command.bounds.top),
                                          std::max(reach.right, command.bounds.right),
                                          std::max(reach.bottom, command.bounds.bottom)};
    }
    TexturePtr picture;
    if (!reach.empty()) {
        PixmanTarget target(reach.right - reach.left, reach.bottom - reach.top);
        if (target.ok()) {
            // The subtree still draws in whole-screen coordinates; the shift puts the reach's
            // corner at the picture's corner.
            ShiftedContext shifted(target.context(), width, height, reach.left, reach.top);
            DrawTree(object, 1.0f, shifted);
            std::string error;
            PixelImage pixels = target.context().ReadPixels(error);
            if (!pixels.empty()) picture = std::make_shared<Texture>(std::move(pixels), std::string());
        }
    }
    // Valid only while the object stands at scale 1, as DrawSnapshot leaves it for this call.
    const Affine toOwn = object.worldMatrix().Inverse();
    const float left = static_cast<float>(reach.left), right = static_cast<float>(reach.right);
    // Back to y up: on a screen 600 high, rows 200 to 300 become y 300 to 400.
    const float low = static_cast<float>(height - reach.bottom), high = static_cast<float>(height - reach.top);
    const Vec2 corners[4] = {toOwn.Apply({left, low}), toOwn.Apply({right, low}), toOwn.Apply({right, high}),
                             toOwn.Apply({left, high})};
    // Called even without a picture, so that an empty subtree or a target that failed counts as
    // taken and is not tried again until the drawing changes.
    layer.Keep(std::move(picture), corners);
    // The recording becomes what the snapshot shows, and the old list is next frame's scratch. A
    // reference to recording() held across this call, like `now` in DrawSnapshot, then names the
    // old list.
    std::swap(layer.drawn(), layer.recording());
}

}  // namespace eng
