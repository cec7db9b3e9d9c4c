#include "platform/render/Graphic.h"

#include "platform/scene/GameObject.h"

namespace eng {

void Graphic::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    RenderState::MarkDirty();
}

void Graphic::SetAlpha(float alpha) {
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

bool Graphic::HitTest(Vec2 world) const {
    const GameObject* object = gameObject();
    if (!object) return false;
    // A graphic squashed to nothing (a zero scale on it or any ancestor) covers no point.
    const Affine toWorld = object->worldMatrix();
    if (!toWorld.Invertible()) return false;
    return object->localRect().Contains(toWorld.Inverse().Apply(world));
}

}  // namespace eng
