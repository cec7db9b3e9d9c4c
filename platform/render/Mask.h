#pragma once
// Clips the object's descendants to the object's rectangle on screen. While the mask is
// active and enabled, the renderer draws the children of its object inside
// ClipRect() (PushClip before the first child, PopClip after the last) and the pointer
// dispatcher hits nothing below it outside that rectangle. With showGraphic off the
// object's own graphic is not drawn (it still catches the pointer).
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class Mask : public ComponentOf<Mask> {
public:
    static constexpr const char* kTypeName = "Mask";

    bool showGraphic() const { return showGraphic_; }
    void SetShowGraphic(bool show);

    // The enabled mask on `object`, or null. Callers walk active objects only, so an
    // enabled mask found there clips.
    static const Mask* ClippingOn(const GameObject& object);
    // The bounding rectangle of the object's rectangle on screen (pixels, origin top-left).
    Rect ClipRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(FieldReader& fields) override;

private:
    bool showGraphic_ = true;
};

}  // namespace eng
