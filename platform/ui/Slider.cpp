/*
 * Turns pointer positions and code calls into a constrained value, then moves the fill and handle
 * to match. Pointer events go through SetFromPointer to a 0..1 fraction and on to Set, the step
 * where the value is limited, shown and announced. ReadFields writes the fields directly instead,
 * and OnEnable brings the parts into line with them.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace eng {

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    Set(value_, true);
    // Needed even when Set finds the value unchanged, since its fraction moves with the range: 5
    // is 0.5 of 0..10 but 0.25 of 0..20.
    ShowValue();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it reads as the start.
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

float Slider::Constrain(float value) const {
    // std::clamp needs its bounds in order, and the range may run backwards, such as 10 to 0.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    value = std::clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = Constrain(value);
    // Compared after constraining, so dragging on past an end does not notify again.
    if (value == value_) return;
    value_ = value;
    ShowValue();
    // Runs last, so a listener sees the new value and the parts already moved.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFill(GameObject* object) {
    fill_.Set(gameObject(), object);
    ShowValue();
}

void Slider::SetHandle(GameObject* object) {
    handle_.Set(gameObject(), object);
    ShowValue();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnBeginDrag(PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData);
}

// The handle's parent wins over the fill's parent, because ShowHandle places the handle along that
// same rectangle.
const GameObject* Slider::Track() const {
    if (const GameObject* h = handle(); h && h->parent()) return h->parent();
    if (const GameObject* f = fill(); f && f->parent()) return f->parent();
    return gameObject();
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    const GameObject* track = Track();
    if (!track) return;
    const Rect rect = track->localRect();
    if (rect.w <= 0.0f) return;
    const Vec2 local = track->InverseTransformPoint(eventData.worldPosition);
    // For a track with x = -100 and width 200, a local x of 50 gives 150 / 200 = 0.75. Past the
    // ends the fraction stays at 0 or 1.
    SetNormalizedValue(std::clamp((local.x - rect.x) / rect.w, 0.0f, 1.0f));
}

void Slider::ShowValue() {
    const float t = normalizedValue();
    if (GameObject* f = fill()) ShowFill(f, t);
    if (GameObject* h = handle()) ShowHandle(h, t);
}

void Slider::ShowFill(GameObject* fill, float t) {
    if (Image* image = fill->GetComponent<Image>(); image && image->type() == Image::Type::Filled) {
        image->SetFillAmount(t);
        return;
    }
    const float width = fill->parent() ? fill->parent()->size().x : gameObject()->size().x;
    // A parent 200 wide at t = 0.25 gives a width of 50; the height setting is passed back
    // unchanged.
    fill->SetSize({width * t, fill->sizeSetting().y});
}

void Slider::ShowHandle(GameObject* handle, float t) {
    const GameObject* track = handle->parent();
    if (!track) return;
    const Rect rect = track->localRect();
    const float originX = handle->localMatrix().Apply({0.0f, 0.0f}).x;  // in the track's space
    const float wantedX = rect.x + rect.w * t;
    Vec2 position = handle->localPosition();
    // Shifts by the gap between the present and wanted origin, so localPosition need not be
    // measured from the track's origin. With wantedX 40 and originX 30, x grows by 10.
    position.x += wantedX - originX;
    handle->SetLocalPosition(position);
}

void Slider::ReadFields(FieldReader& fields) {
    Selectable::ReadFields(fields);
    fields.Read("minValue", minValue_);
    fields.Read("maxValue", maxValue_);
    fields.Read("wholeNumbers", wholeNumbers_);
    // Read after the range and wholeNumbers, which Constrain uses. No listener runs for a loaded
    // value.
    if (fields.Read("value", value_)) value_ = Constrain(value_);
    std::string path;
    if (fields.Read("fill", path)) fill_.SetPath(path);
    if (fields.Read("handle", path)) handle_.SetPath(path);
}

}  // namespace eng
