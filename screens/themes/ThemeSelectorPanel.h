#pragma once
// The base of the four theme selectors (backgrounds, card faces, card backs, particle
// effects). A selector shows a row of item buttons and a preview of the current choice.
//
// The item buttons are the children of one container object (named as the selector's
// button field, "m_BackGroundBtn", ...); each is named by its item index ("0", "1", ...)
// and holds three markers: "ad" and "lock" while the item is locked, "select" on the
// chosen item. A button whose name is not a number is reported once when the selector
// is made, and tapping it does nothing.
//
// The preview widgets may lie outside the selector, on the stage of the theme screen.
//
// A tap on a free item selects it; a tap on a locked item plays a rewarded advert, and
// when the reward arrives the item is unlocked for good and selected. Each change is
// saved with the settings at once. After an accepted tap further taps are ignored for
// kClickLockSeconds (`locked`).
//
// Derived selectors say how many items there are, how an item maps to the stored
// choice and its lock entry, and what the preview shows. Main thread only.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/BaseUI.h"
#include "platform/core/Handle.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

class ThemeSelectorPanel : public Framework::BaseUI {
public:
    static constexpr float kClickLockSeconds = 0.5f;
    static constexpr const char* kAdMarker = "ad";
    static constexpr const char* kLockMarker = "lock";
    static constexpr const char* kSelectMarker = "select";
    static constexpr const char* LOG_CLICK = "click====";

    // The click lock: set for kClickLockSeconds after an accepted tap.
    bool locked = false;

    // The item buttons by index; a slot stays empty for an index the layout lacks.
    const std::vector<eng::Handle<eng::Button>>& ItemButtons() const { return m_Items; }

    // A tap on the item button named `name`, as the button itself reports it.
    void OnItemClick(const std::string& name);
    // Shows the markers of every item and the preview of the chosen one.
    void Refresh();

    // The item index a button name stands for; none unless the whole name is a number.
    static std::optional<int> IndexOfName(const std::string& name);

    void OnAwake() override;
    void OnShow(const std::any& param) override;

protected:
    // --- what a derived selector says ---
    // The object that holds the item buttons ("m_BackGroundBtn", ...).
    virtual const char* ButtonsField() const = 0;
    virtual int ItemCount() const = 0;
    virtual bool IsLocked(int item) const = 0;
    virtual void Unlock(int item) = 0;
    virtual bool IsSelected(int item) const = 0;
    virtual void Select(int item) = 0;
    virtual void ShowPreview() = 0;
    // Checks made before the click lock is taken; false ignores the tap.
    virtual bool AcceptsTap(int /*item*/) const { return true; }
    // Whether a tap on a button with a bad name still takes the click lock.
    virtual bool BadNameTakesClickLock() const { return false; }
    // Around the choice of an accepted tap: before it is made, and after (an advert
    // may still be running then).
    virtual void BeforeChoice(int /*item*/) {}
    virtual void AfterChoice(int /*item*/) {}
    // After an advert has unlocked an item and the choice is saved.
    virtual void AfterUnlock() {}
    // Called once the widgets are bound (OnAwake) and each time the selector is shown.
    virtual void BindOwnWidgets() {}
    virtual void OnShown() {}
    // Where the preview widgets are looked up: the theme screen that holds the selector
    // (the previews share one stage there), or the selector itself when it stands alone.
    eng::GameObject* PreviewRoot() const;

private:
    void BindItems();
    void TakeClickLock();
    void Choose(int item);
    void WatchAdvertFor(int item);
    void OnRewardEarned(int item);
    void ShowMarkers(int item);
    static void SetMarker(eng::GameObject* button, const char* marker, bool visible);

    std::vector<eng::Handle<eng::Button>> m_Items;
    int m_LockInvoke = 0;
};
