#include "platform/render/SceneRenderer.h"

#include <cstdint>

#include "platform/device/Device.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Graphic.h"
#include "platform/render/Mask.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace eng {

namespace {

// What a component is to the renderer, found by its type once and kept on it.
enum RenderKind : std::uint8_t { kLooked = 1, kGraphic = 2, kGroup = 4, kMask = 8 };

std::uint8_t KindsOf(const Component& component) {
    std::uint8_t kinds = component.renderKinds();
    if (kinds == 0) {
        kinds = kLooked;
        if (dynamic_cast<const Graphic*>(&component)) kinds |= kGraphic;
        if (dynamic_cast<const CanvasGroup*>(&component)) kinds |= kGroup;
        if (dynamic_cast<const Mask*>(&component)) kinds |= kMask;
        component.KeepRenderKinds(kinds);
    }
    return kinds;
}

// The object's mask that clips its children (as Mask::ClippingOn).
const Mask* MaskOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (!(KindsOf(*component) & kMask)) continue;
        const auto* mask = static_cast<const Mask*>(component.get());
        if (mask->enabled() && !mask->isDestroying()) return mask;
    }
    return nullptr;
}

}  // namespace

bool SceneRenderer::NeedsDraw(const RenderContext& context) const {
    return !drawn_ || RenderState::redrawAsked() || objectsVersion_ != GameObject::changeCounter() || graphicsVersion_ != RenderState::version() ||
           width_ != context.width() || height_ != context.height() || brightness_ != Device::brightness();
}

void SceneRenderer::Draw(RenderContext& context) {
    graphicsDrawn_ = 0;
    RenderState::ForgetRedraw();
    const auto& roots = Scene::Current().roots();
    for (std::size_t i = 0; i < roots.size(); ++i) DrawObject(*roots[i], 1.0f, context);
    DrawBrightness(context);
    // Taken after drawing: whatever a draw itself settled (a text laid out) is on screen.
    drawn_ = true;
    objectsVersion_ = GameObject::changeCounter();
    graphicsVersion_ = RenderState::version();
    width_ = context.width();
    height_ = context.height();
    brightness_ = Device::brightness();
}

// The window's brightness is a black veil over the whole frame.
void SceneRenderer::DrawBrightness(RenderContext& context) {
    const float veil = 1.0f - Device::brightness();
    if (veil <= 0.0f) return;
    const float w = static_cast<float>(context.width());
    const float h = static_cast<float>(context.height());
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    static const char kVeil = 0;  // names the veil as a source of drawing
    context.BeginSource(&kVeil);
    context.DrawQuad(nullptr, corners, {0, 0}, {1, 1}, {0, 0, 0, veil});
}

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
        context.BeginSource(graphic);
        graphic->Draw(context, alpha);
        ++graphicsDrawn_;
    }
}

void SceneRenderer::DrawObject(GameObject& object, float parentAlpha, RenderContext& context) {
    if (!object.activeSelf() || object.isDestroying()) return;
    const float alpha = ApplyGroups(object, parentAlpha);
    const Mask* mask = MaskOn(object);
    if (alpha > 0.0f && (!mask || mask->showGraphic())) DrawGraphics(object, alpha, context);
    if (object.childCount() == 0) return;
    const bool clips = mask != nullptr;
    if (clips) context.PushClip(ScreenRectOf(object, static_cast<float>(context.height())));
    for (std::size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.child(i), alpha, context);
    if (clips) context.PopClip();
}

}  // namespace eng
