#pragma once
// Base of every component that draws (image, text, particles). The renderer visits
// objects in hierarchy order and calls Draw on each active graphic, so later siblings
// draw on top; the pointer dispatcher hit-tests graphics in the reverse order.
#include "platform/core/Math.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Component.h"

namespace eng {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color);
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    // Whether the pointer dispatcher can hit this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // `groupAlpha` is the product of the canvas groups above (1 without any).
    virtual void Draw(RenderContext& context, float groupAlpha) = 0;
    // Whether a world point falls on this graphic. Default: inside the object's rectangle.
    virtual bool HitTest(Vec2 world) const;

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

// Bumped whenever something that changes the picture changes (colours, sprites, text),
// so the renderer can skip frames where nothing did.
class RenderState {
public:
    static unsigned long long version() { return version_; }
    static void MarkDirty() { ++version_; }
    // Asked while drawing by a graphic that drew a stand-in (a label drawn from its last
    // picture while its size moves): the next frame is drawn even if nothing else changed.
    static void AskRedraw() { redrawAsked_ = true; }
    static bool redrawAsked() { return redrawAsked_; }
    static void ForgetRedraw() { redrawAsked_ = false; }

private:
    static inline unsigned long long version_ = 0;
    static inline bool redrawAsked_ = false;
};

}  // namespace eng
