/*
 * Runs what the theme selectors share: binding buttons, filtering taps, choosing or unlocking an
 * item, saving and redrawing. A tap goes from the button's callback through OnItemClick to Choose,
 * which either selects at once or starts an advert whose reward arrives later in OnRewardEarned.
 * Both ways of changing the choice save and then refresh. The lock and choice state itself is
 * reached only through the derived selector's hooks.
 */
#include "screens/themes/ThemeSelectorPanel.h"

#include <algorithm>
#include <charconv>

#include "ads/GoogleAdMobManager.h"
#include "game/defines/PQGameDefine.h"
#include "game/state/GameCoreServices.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "progress/settings/PQSettingManager.h"
#include "screens/widgets/WidgetBinder.h"

std::optional<int> ThemeSelectorPanel::IndexOfName(const std::string& name) {
    int index = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, index);
    // The whole name must be used up: "12" gives 12, but "3a" stops after the 3 and is refused.
    // "-1" parses and fails the sign test, and a number too large for int comes back as an error.
    if (name.empty() || error != std::errc() || stop != end || index < 0) return std::nullopt;
    return index;
}

// --- creation -------------------------------------------------------------------------

void ThemeSelectorPanel::OnAwake() {
    BaseUI::OnAwake();
    BindItems();
    BindOwnWidgets();
}

void ThemeSelectorPanel::BindItems() {
    m_Items.assign(static_cast<std::size_t>(ItemCount()), {});
    eng::GameObject* container = WidgetBinder(gameObject()).Object(ButtonsField());
    if (!container) return;
    // The callbacks capture `this`, so each one tests this handle before using it, in case the
    // button outlives the selector.
    eng::Handle<eng::Component> alive(this);
    for (const auto& child : container->children()) {
        auto* button = child->GetComponent<eng::Button>();
        if (!button) continue;
        const std::string name = child->name();
        button->onClick.Add([alive, this, name] {
            if (alive) OnItemClick(name);
        });
        const std::optional<int> index = IndexOfName(name);
        if (!index) {
            eng::Log::Warning(gameObject()->name() + ": the theme item button \"" + name + "\" is not named by a number; it does nothing");
        } else if (*index < ItemCount()) {
            m_Items[static_cast<std::size_t>(*index)] = eng::Handle<eng::Button>(button);
        }
    }
}

eng::GameObject* ThemeSelectorPanel::PreviewRoot() const {
    eng::GameObject* parent = gameObject()->parent();
    return parent ? parent : gameObject();
}

void ThemeSelectorPanel::OnShow(const std::any& param) {
    BaseUI::OnShow(param);
    Refresh();
    OnShown();
}

// --- taps -----------------------------------------------------------------------------

void ThemeSelectorPanel::OnItemClick(const std::string& name) {
    const std::optional<int> item = IndexOfName(name);
    if (!item) {
        // Reported when the selector was made.
        if (BadNameTakesClickLock() && !locked) TakeClickLock();
        return;
    }
    // The hook and the lock are tested before the lock is taken, so a refused tap neither starts
    // nor prolongs the waiting time.
    if (!AcceptsTap(*item) || locked) return;
    TakeClickLock();
    eng::Log::Info(LOG_CLICK + std::to_string(*item));
    // A numbered button past the last item gets this far: it takes the lock and is logged, but
    // chooses nothing.
    if (*item >= ItemCount()) return;
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    BeforeChoice(*item);
    Choose(*item);
    AfterChoice(*item);
}

void ThemeSelectorPanel::TakeClickLock() {
    locked = true;
    CancelInvoke(m_LockInvoke);
    m_LockInvoke = Invoke([this] { locked = false; }, kClickLockSeconds);
}

void ThemeSelectorPanel::Choose(int item) {
    if (IsLocked(item)) {
        WatchAdvertFor(item);
        return;
    }
    // Tapping the current choice again causes no save and no redraw.
    if (IsSelected(item)) return;
    Select(item);
    PQSettingManager::instance().SaveData();
    Refresh();
}

void ThemeSelectorPanel::WatchAdvertFor(int item) {
    eng::Handle<eng::Component> alive(this);
    // The item stays locked until the reward callback runs. The index is captured, so the reward
    // goes to the tapped item even if another one was chosen meanwhile.
    GoogleAdMobManager::Instance()->ShowRewardVideoView([alive, this, item](const eng::AdReward&) {
        if (alive) OnRewardEarned(item);
    });
}

void ThemeSelectorPanel::OnRewardEarned(int item) {
    // Unlocking must come before the refresh, because ShowMarkers gives a locked item neither the
    // select marker nor a preview.
    Unlock(item);
    Select(item);
    PQSettingManager::instance().SaveData();
    Refresh();
    AfterUnlock();
}

// --- markers --------------------------------------------------------------------------

void ThemeSelectorPanel::Refresh() {
    // Not bound before it has first come up.
    const int count = std::min(ItemCount(), static_cast<int>(m_Items.size()));
    for (int item = 0; item < count; ++item) ShowMarkers(item);
}

void ThemeSelectorPanel::ShowMarkers(int item) {
    eng::Button* button = m_Items[static_cast<std::size_t>(item)].Get();
    eng::GameObject* object = button ? button->gameObject() : nullptr;
    SetMarker(object, kSelectMarker, false);
    const bool itemLocked = IsLocked(item);
    SetMarker(object, kAdMarker, itemLocked);
    SetMarker(object, kLockMarker, itemLocked);
    if (itemLocked || !IsSelected(item)) return;
    SetMarker(object, kSelectMarker, true);
    // Reached even when the chosen item has no button, as SetMarker skips a null object; the
    // preview does not depend on the row.
    ShowPreview();
}

void ThemeSelectorPanel::SetMarker(eng::GameObject* button, const char* marker, bool visible) {
    if (!button) return;
    if (eng::GameObject* child = button->FindChild(marker)) child->SetActive(visible);
}
