/*
 * Keeps an on/off state in step with its checkmark and its group. Clicks and code calls meet in
 * Set, which joins the group, checks whether the change is allowed, stores it, then turns the
 * others off and notifies. group_ says which group is wanted, while joined_ is the one that lists
 * this toggle; JoinGroup brings them together.
 */
#include "platform/ui/Toggle.h"

#include <string>

#include "platform/render/Graphic.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ToggleGroup.h"

namespace eng {

// joined_ is not copied, because the group lists the original and not the copy; the copy joins by
// itself when enabled or set.
Toggle::Toggle(const Toggle& other)
    : ComponentOf<Toggle, Selectable>(other),
      IPointerClickHandler(other),
      onValueChanged(other.onValueChanged),
      isOn_(other.isOn_),
      checkmark_(other.checkmark_),
      group_(other.group_) {}

Toggle::~Toggle() {
    if (ToggleGroup* joined = joined_.Get()) joined->Leave(this);
}

void Toggle::SetCheckmark(GameObject* object) {
    checkmark_.Set(gameObject(), object);
    ShowCheckmark();
}

ToggleGroup* Toggle::group() const {
    GameObject* object = group_.Resolve(gameObject());
    return object ? object->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* joined = joined_.Get()) joined->Leave(this);
    joined_.Reset();
    group_.Set(gameObject(), group ? group->gameObject() : nullptr);
    JoinGroup();
}

void Toggle::JoinGroup() {
    ToggleGroup* wanted = group();
    // Makes repeated calls cheap and harmless, as OnEnable and Set both come through here.
    if (joined_.Get() == wanted) return;
    if (ToggleGroup* old = joined_.Get()) old->Leave(this);
    joined_ = Handle<ToggleGroup>(wanted);
    if (wanted) wanted->Join(this);
}

void Toggle::Set(bool on, bool notify) {
    // Comes before isOn_ is looked at, since joining may itself switch this toggle off.
    JoinGroup();
    ToggleGroup* group = joined_.Get();
    if (isOn_ == on) return;
    if (!on && group && !group->forcingOff_ && !group->allowSwitchOff() && !group->AnyOtherOn(this)) return;
    // Stored before TurnOthersOff: the others may go off only because AnyOtherOn already finds
    // this one on.
    isOn_ = on;
    ShowCheckmark();
    RenderState::MarkDirty();
    if (on && group) group->TurnOthersOff(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheckmark() {
    if (GameObject* mark = checkmark()) mark->SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    JoinGroup();
    ShowCheckmark();
}

void Toggle::ReadFields(FieldReader& fields) {
    Selectable::ReadFields(fields);
    // Written directly, so no listener runs; the checkmark follows in OnEnable.
    fields.Read("isOn", isOn_);
    std::string path;
    if (fields.Read("checkmark", path)) checkmark_.SetPath(path);
    if (fields.Read("group", path)) group_.SetPath(path);
}

}  // namespace eng
