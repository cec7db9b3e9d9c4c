/*
 * Supplies the background-specific steps of a theme selector: lock state, current choice, preview
 * image and music. Choice and locks live in PQGameConst, so the panel holds only its sprite paths
 * and widgets. The music is handled around a choice: BeforeChoice may stop it, and AfterChoice
 * starts the right one if needed.
 */
#include "screens/themes/PQThemeBackGroundPanel.h"

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/state/GameCoreServices.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "progress/sounds/PQSoundManager.h"
#include "screens/widgets/WidgetBinder.h"

namespace {

constexpr int kFestive = PQSoundManager::kFestiveBackground;

// The music player, when the clip it plays is not the chosen background's music.
bool MusicNeedsChange() {
    PQSoundManager* sounds = PQSoundManager::instance();
    const Framework::SoundObject* playing = sounds->GetBGSoundObject().Get();
    // The clip is recognised by the name of the object playing it. No player at all also counts as
    // needing a change.
    return !playing || playing->gameObject()->name() != PQSoundManager::BackgroundMusicName();
}

}  // namespace

void PQThemeBackGroundPanel::ReadFields(eng::FieldReader& fields) {
    fields.Read("m_ExampleBcakGroundlist", m_ExampleBcakGroundlist);
}

void PQThemeBackGroundPanel::BindOwnWidgets() {
    // The example image is looked up under the preview root, the scrolling row under this panel's
    // own object.
    const WidgetBinder widgets(PreviewRoot());
    m_ExampleBcakGround = widgets.Get<eng::Image>("m_ExampleBcakGround");
    m_SRItemList = WidgetBinder(gameObject()).Get<eng::ScrollView>("m_SRItemList");
}

void PQThemeBackGroundPanel::OnShown() {
    if (eng::ScrollView* row = m_SRItemList.Get()) {
        // Scrolls to one end or the other so the chosen item is in view: indexes below
        // kFirstItemAtEnd go to the start, the rest to the end.
        row->SetHorizontalNormalizedPosition(PQGameConst::PQBackGroundIconIndex < kFirstItemAtEnd ? 0.0f : 1.0f);
    }
}

bool PQThemeBackGroundPanel::IsLocked(int item) const {
    // Any value other than 0 means locked. The cast does no range check, so item must be a valid
    // index of the array.
    return PQGameConst::ThemeBgLockStatuArr[static_cast<std::size_t>(item)] != 0;
}

void PQThemeBackGroundPanel::Unlock(int item) { PQGameConst::ThemeBgLockStatuArr[static_cast<std::size_t>(item)] = 0; }

bool PQThemeBackGroundPanel::IsSelected(int item) const { return PQGameConst::PQBackGroundIconIndex == item; }

void PQThemeBackGroundPanel::Select(int item) { PQGameConst::PQBackGroundIconIndex = item; }

void PQThemeBackGroundPanel::ShowPreview() {
    const int chosen = PQGameConst::PQBackGroundIconIndex;
    eng::Image* preview = m_ExampleBcakGround.Get();
    // An index without a matching sprite leaves the previous preview in place.
    if (!preview || chosen < 0 || chosen >= static_cast<int>(m_ExampleBcakGroundlist.size())) return;
    preview->SetSpritePath(m_ExampleBcakGroundlist[static_cast<std::size_t>(chosen)]);
}

// Taking the chosen background again would only restart its music.
bool PQThemeBackGroundPanel::AcceptsTap(int item) const {
    GameCoreServices::Breadcrumb("OnBackGroundBtnClick 1");
    return !IsSelected(item) && item < kItemCount;
}

void PQThemeBackGroundPanel::BeforeChoice(int item) {
    GameCoreServices::Breadcrumb("OnBackGroundBtnClick 2");
    GameCoreServices::Breadcrumb("OnBackGroundBtnClick 3 " + std::to_string(item));
    // Stops the music only when leaving or entering the festive background; between two others it
    // plays on. The test needs the old index: once Select has stored the new one, leaving the
    // festive background could no longer be seen.
    if (PQGameConst::PQBackGroundIconIndex != kFestive && item != kFestive) return;
    if (Framework::SoundObject* music = PQSoundManager::instance()->GetBGSoundObject().Get()) music->Stop(false);
}

// The music follows the choice. A locked background's advert is still to come, so the
// music stays that of the background chosen so far. Music that already fits keeps
// playing rather than starting over.
void PQThemeBackGroundPanel::AfterChoice(int /*item*/) {
    GameCoreServices::Breadcrumb("OnBackGroundBtnClick 4 ");
    if (MusicNeedsChange()) PQSoundManager::instance()->PlayBackgroundMusic();
    GameCoreServices::Breadcrumb("OnBackGroundBtnClick 5");
}

void PQThemeBackGroundPanel::AfterUnlock() { Framework::EventSystem::Broadcast(PQEventDefine::PQFreshThemePoint); }
