/*
 * Shows the coin and joker counts held by PQLocalDataManager. Refresh rewrites both labels, on
 * each showing and on each PQFreshTopTextEvent, so the panel keeps no copy that could go stale.
 * Closing only broadcasts the hide event.
 */
#include "screens/shop/PQShopPanel.h"

#include <string>

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;

void PQShopPanel::OnAwake() {
    DialogPanel::OnAwake();
    const WidgetBinder widgets(gameObject());
    m_ShopCloseBtn = widgets.Click("m_ShopCloseBtn", this, [this] { OnCloseBtn(); });
    m_CoinNumText = widgets.Get<eng::Text>("m_CoinNumText");
    m_JokerNumText = widgets.Get<eng::Text>("m_JokerNumText");
    m_Listeners.Listen(PQEventDefine::PQFreshTopTextEvent, this, "FreshTopText", [this](const std::any&) { Refresh(); });
}

// The listener's callback holds a bare pointer to this panel, so it must not outlive it.
void PQShopPanel::OnDestroy() { m_Listeners.CancelAll(); }

void PQShopPanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    DrawOverTheBoosterDialog();
    Refresh();
}

// The root panel keeps the shop beneath the booster dialog in its drawing order; opened
// from that dialog, the shop must lie over it.
void PQShopPanel::DrawOverTheBoosterDialog() {
    eng::GameObject* self = gameObject();
    eng::GameObject* parent = self->parent();
    const eng::GameObject* dialog = parent ? parent->FindChild(kBoosterDialogName) : nullptr;
    // Only ever raises the shop: at index 3 with the dialog at 5 it is given index 5, while at 6
    // it stays put.
    if (dialog && dialog->siblingIndex() > self->siblingIndex()) self->SetSiblingIndex(dialog->siblingIndex());
}

void PQShopPanel::Refresh() {
    const PQLocalDataManager& data = PQLocalDataManager::instance();
    if (eng::Text* coins = m_CoinNumText.Get()) coins->SetText(std::to_string(data.PQCoins()));
    if (eng::Text* jokers = m_JokerNumText.Get()) jokers->SetText(std::to_string(data.JokerPropNum()));
}

void PQShopPanel::OnCloseBtn() {
    // Checked here rather than in OnBackKey, so the button and the back key are both ignored
    // during closing.
    if (IsClosing()) return;
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_ShopPanel, false);
}

void PQShopPanel::OnBackKey() { OnCloseBtn(); }
