#pragma once
// Fades and gates a whole subtree: its alpha multiplies every graphic below it, and it
// can stop the subtree from receiving pointer events or from being interactable.
#include "platform/scene/Component.h"

namespace eng {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    static constexpr const char* kTypeName = "CanvasGroup";

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // When false, nothing under this group is hit by the pointer.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // When true, groups above this one do not affect it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    void ReadFields(FieldReader& fields) override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace eng
