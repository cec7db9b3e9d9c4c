#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's
// horizontal axis. onValueChanged runs with the new value on every change.
//
// Optional parts, found relative to the slider's own object (see PathRef):
//   fill    shows the value from the left: its Image's fill amount when that image is
//           Filled, otherwise its width, as that fraction of its parent's width (give it
//           pivot and anchor at the left and no stretch);
//   handle  moved along its parent's width to the value.
// The pointer maps to the value along the handle's parent (or the fill's parent, or the
// slider itself), so the handle lands under the finger.
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PathRef.h"
#include "platform/ui/Selectable.h"

namespace eng {

class Slider : public ComponentOf<Slider, Selectable>, public IBeginDragHandler, public IDragHandler {
public:
    static constexpr const char* kTypeName = "Slider";

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * t); }
    Listeners<float> onValueChanged;

    GameObject* fill() const { return fill_.Resolve(gameObject()); }
    void SetFill(GameObject* object);
    GameObject* handle() const { return handle_.Resolve(gameObject()); }
    void SetHandle(GameObject* object);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override { ShowValue(); }
    // Reads "minValue", "maxValue", "value", "wholeNumbers", "fill" and "handle" (paths),
    // and the Selectable fields.
    void ReadFields(FieldReader& fields) override;

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;
    void SetFromPointer(const PointerEventData& eventData);
    const GameObject* Track() const;
    void ShowValue();
    void ShowFill(GameObject* fill, float t);
    void ShowHandle(GameObject* handle, float t);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    PathRef fill_;
    PathRef handle_;
};

}  // namespace eng
