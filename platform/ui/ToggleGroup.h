#pragma once
// Makes its toggles exclusive: at most one is on, and without allowSwitchOff exactly one
// (the group switches its first toggle on at start when none is). Toggles join a group
// themselves (Toggle's "group" field or SetGroup); the group only refers to them by
// handle, so a destroyed toggle simply drops out.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace eng {

class Toggle;

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    static constexpr const char* kTypeName = "ToggleGroup";

    ToggleGroup() = default;
    // A copy starts with no members: the copied toggles join it themselves.
    ToggleGroup(const ToggleGroup& other) : ComponentOf<ToggleGroup>(other), allowSwitchOff_(other.allowSwitchOff_) {}

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    // Live member toggles, in joining order.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    // Turns every member off, the rule against it notwithstanding.
    void SetAllTogglesOff(bool notify = true);

    void Start() override;
    void ReadFields(FieldReader& fields) override;

private:
    friend class Toggle;
    // A newcomer that is on while another member is on is turned off quietly.
    void Join(Toggle* toggle);
    void Leave(Toggle* toggle);
    bool AnyOtherOn(const Toggle* toggle) const;
    void TurnOthersOff(const Toggle* keep, bool notify);

    bool allowSwitchOff_ = false;
    bool forcingOff_ = false;  // SetAllTogglesOff is running
    std::vector<Handle<Toggle>> members_;
};

}  // namespace eng
