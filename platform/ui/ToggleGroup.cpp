/*
 * Keeps a list of joined toggles and holds them to at most one on as they join and change.
 * Toggle::Set calls TurnOthersOff, which calls Set(false) on the rest; forcingOff_ lets
 * SetAllTogglesOff pass the check there that keeps the last one on. Members are held as handles,
 * so each use checks that the toggle still exists.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Toggle.h"

namespace eng {
namespace {

// Whether the toggle or an object above it is waiting to be destroyed.
bool Doomed(const Toggle& toggle) {
    if (toggle.isDestroying()) return true;
    // Walks up the parents because destroying an ancestor takes the toggle with it.
    for (const GameObject* o = toggle.gameObject(); o; o = o->parent()) {
        if (o->isDestroying()) return true;
    }
    return false;
}

}  // namespace

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const auto& handle : members_) {
        if (Toggle* t = handle.Get(); t && !Doomed(*t)) live.push_back(t);
    }
    return live;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Toggles()) {
        if (t->isOn()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    forcingOff_ = true;
    // Loops over a copy, since listeners run by Set may change members_.
    for (const Handle<Toggle>& handle : std::vector<Handle<Toggle>>(members_)) {
        if (Toggle* t = handle.Get()) t->Set(false, notify);
    }
    forcingOff_ = false;
}

void ToggleGroup::Start() {
    if (allowSwitchOff_ || AnyTogglesOn()) return;
    const std::vector<Toggle*> toggles = Toggles();
    // The first live toggle in joining order is chosen, and its listeners run.
    if (!toggles.empty()) toggles.front()->SetIsOn(true);
}

void ToggleGroup::ReadFields(FieldReader& fields) { fields.Read("allowSwitchOff", allowSwitchOff_); }

void ToggleGroup::Join(Toggle* toggle) {
    // Drops the handles of toggles that are gone, so the list does not grow with dead entries.
    members_.erase(std::remove_if(members_.begin(), members_.end(), [](const Handle<Toggle>& h) { return !h.Get(); }),
                   members_.end());
    if (std::find(members_.begin(), members_.end(), Handle<Toggle>(toggle)) != members_.end()) return;
    members_.emplace_back(toggle);
    // The toggle that was on first wins. The newcomer is switched off by writing isOn_ directly,
    // so its listeners do not run.
    if (toggle->isOn() && AnyOtherOn(toggle)) {
        toggle->isOn_ = false;
        toggle->ShowCheckmark();
    }
}

void ToggleGroup::Leave(Toggle* toggle) {
    members_.erase(std::remove(members_.begin(), members_.end(), Handle<Toggle>(toggle)), members_.end());
}

// Counts live toggles alone, so one about to be destroyed cannot justify switching the last one
// off.
bool ToggleGroup::AnyOtherOn(const Toggle* toggle) const {
    for (Toggle* t : Toggles()) {
        if (t != toggle && t->isOn()) return true;
    }
    return false;
}

void ToggleGroup::TurnOthersOff(const Toggle* keep, bool notify) {
    // A snapshot of handles: a listener may make toggles join, leave or die.
    for (const Handle<Toggle>& handle : std::vector<Handle<Toggle>>(members_)) {
        Toggle* t = handle.Get();
        // Checked anew at each step, as the listener of an earlier toggle may have destroyed this
        // one.
        if (t && t != keep && !Doomed(*t)) t->Set(false, notify);
    }
}

}  // namespace eng
