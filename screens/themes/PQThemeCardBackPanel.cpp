/*
 * Gives the shared selector logic its card-back answers: lock state, current choice and preview.
 * Choice and locks live in PQGameConst, so Select and Unlock only change memory there; the base
 * class saves after calling them. The button index and the stored back number are the same, with
 * no offset.
 */
#include "screens/themes/PQThemeCardBackPanel.h"

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "progress/skins/PQCardSkinManager.h"
#include "screens/widgets/WidgetBinder.h"
#include "screens/themes/ThemePreviewCards.h"

void PQThemeCardBackPanel::BindOwnWidgets() {
    const WidgetBinder widgets(PreviewRoot());
    m_SRItemList = WidgetBinder(gameObject()).Get<eng::ScrollView>("m_SRItemList");
    m_CardBackExampleList = ThemePreviewCards(widgets.Object("m_CardBackExampleList"));
}

void PQThemeCardBackPanel::OnShown() {
    if (eng::ScrollView* row = m_SRItemList.Get()) {
        // Only two scroll positions are used: back 7 still opens the row at 0, back 8, the last of
        // nine, at 1.
        row->SetHorizontalNormalizedPosition(PQGameConst::CardBackSkinIndex < kFirstItemAtEnd ? 0.0f : 1.0f);
    }
}

bool PQThemeCardBackPanel::IsLocked(int item) const {
    return PQGameConst::CardBgLockStatuArr[static_cast<std::size_t>(item)] != 0;
}

void PQThemeCardBackPanel::Unlock(int item) { PQGameConst::CardBgLockStatuArr[static_cast<std::size_t>(item)] = 0; }

bool PQThemeCardBackPanel::IsSelected(int item) const { return PQGameConst::CardBackSkinIndex == item; }

void PQThemeCardBackPanel::Select(int item) { PQGameConst::CardBackSkinIndex = item; }

void PQThemeCardBackPanel::ShowPreview() {
    const eng::TexturePtr back = PQCardSkinManager::instance()->GetCardBackIcon(PQGameConst::CardBackSkinIndex);
    // Without a picture the preview cards keep the back they already show.
    if (!back) return;
    for (const eng::Handle<eng::Image>& card : m_CardBackExampleList) {
        if (eng::Image* image = card.Get()) image->SetSprite(back);
    }
}

void PQThemeCardBackPanel::AfterUnlock() { Framework::EventSystem::Broadcast(PQEventDefine::PQFreshThemePoint); }
