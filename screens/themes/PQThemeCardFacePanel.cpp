/*
 * Maps four buttons to face sets numbered from 1 and puts random faces of the chosen set on the
 * preview cards. Select writes the set number both to the stored setting and to the skin manager,
 * and the two must stay equal. The preview reads the stored setting, so it follows a choice only
 * after Select has run.
 */
#include "screens/themes/PQThemeCardFacePanel.h"

#include <string>

#include "game/defines/PQGameConst.h"
#include "platform/core/Log.h"
#include "platform/device/Random.h"
#include "platform/ui/Image.h"
#include "progress/skins/PQCardSkinManager.h"
#include "screens/widgets/WidgetBinder.h"
#include "screens/themes/ThemePreviewCards.h"

void PQThemeCardFacePanel::BindOwnWidgets() {
    m_CardupExampleList = ThemePreviewCards(WidgetBinder(PreviewRoot()).Object("m_CardupExampleList"));
}

bool PQThemeCardFacePanel::IsLocked(int item) const {
    return PQGameConst::CardFaceLockStatuArr[static_cast<std::size_t>(item)] != 0;
}

void PQThemeCardFacePanel::Unlock(int item) { PQGameConst::CardFaceLockStatuArr[static_cast<std::size_t>(item)] = 0; }

// The choice counts from 1 but the locks from 0: button 2 is selected when the setting holds 3,
// while its lock is entry 2.
bool PQThemeCardFacePanel::IsSelected(int item) const { return PQGameConst::CardFaceSkinIndex == item + 1; }

void PQThemeCardFacePanel::Select(int item) {
    PQGameConst::CardFaceSkinIndex = item + 1;
    PQCardSkinManager::instance()->m_SkinCardType = item + 1;
}

// Each card shows a face drawn from the whole set, so the preview changes every time.
void PQThemeCardFacePanel::ShowPreview() {
    eng::Log::Info(LOG_CARD_TYPE + std::to_string(PQGameConst::CardFaceSkinIndex));
    const std::vector<eng::TexturePtr>* faces = &PQCardSkinManager::instance()->FaceSet(PQGameConst::CardFaceSkinIndex);
    if (faces->empty()) return;
    for (const eng::Handle<eng::Image>& card : m_CardupExampleList) {
        eng::Image* image = card.Get();
        if (!image) continue;
        // Each card draws for itself, so one face can appear on several cards.
        const int pick = eng::Random::Range(0, static_cast<int>(faces->size()));
        if (const eng::TexturePtr& face = (*faces)[static_cast<std::size_t>(pick)]) image->SetSprite(face);
    }
}
