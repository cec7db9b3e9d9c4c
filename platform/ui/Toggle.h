#pragma once
// An on/off widget. A click flips it (when interactable); SetIsOn changes it from code.
// onValueChanged runs on every change, with the new value.
//
// Optional parts, found relative to the toggle's own object (see PathRef):
//   checkmark  an object shown while the toggle is on and hidden while it is off;
//   group      an object with a ToggleGroup: turning this toggle on turns the group's
//              other toggles off (their listeners run first), and without allowSwitchOff
//              the toggle that is on cannot be switched off by a click or by code.
// A toggle joins its group when it is first enabled or first set.
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PathRef.h"
#include "platform/ui/Selectable.h"

namespace eng {

class ToggleGroup;

class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "Toggle";

    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Listeners<bool> onValueChanged;

    GameObject* checkmark() const { return checkmark_.Resolve(gameObject()); }
    void SetCheckmark(GameObject* object);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    // Reads "isOn", "checkmark" (path) and "group" (path), and the Selectable fields.
    void ReadFields(FieldReader& fields) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void JoinGroup();
    void ShowCheckmark();

    bool isOn_ = false;
    PathRef checkmark_;
    PathRef group_;
    Handle<ToggleGroup> joined_;  // the group this toggle registered with
};

}  // namespace eng
