/*
 * Turns the show and hide hooks into activation of the panel's object, and manages its pictures
 * around them. Pictures can be read ahead by LoadPictures and are let go in OnDisable unless the
 * panel keeps them.
 */
#include "framework/ui/BaseUI.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"

namespace Framework {

void BaseUI::OnShow(const std::any&) {
    if (eng::GameObject* object = gameObject()) object->SetActive(true);
}

void BaseUI::OnHide() {
    if (eng::GameObject* object = gameObject()) object->SetActive(false);
}

void BaseUI::LoadPictures() {
    const eng::GameObject* object = gameObject();
    if (!object) return;
    // The result is dropped on purpose: sprite() is called for the loading it causes.
    for (const eng::Image* image : object->GetComponentsInChildren<eng::Image>(true)) image->sprite();
}

void BaseUI::OnDisable() {
    // The screen's hook comes first, while the layout pictures are still held.
    OnHideDisable();
    const eng::GameObject* object = gameObject();
    if (!object || KeepsPicturesWhenHidden()) return;
    for (eng::Image* image : object->GetComponentsInChildren<eng::Image>(true)) {
        const std::string path = image->ReleaseLayoutPicture();
        if (!path.empty()) eng::Resources::ReleaseUnusedTextures(path);
    }
}

void BaseUI::OnDayReset(const std::any&) { eng::Log::Info(LOG_DAY_RESET); }
void BaseUI::OnWeekReset(const std::any&) { eng::Log::Info(LOG_WEEK_RESET); }
void BaseUI::OnMonthReset(const std::any&) { eng::Log::Info(LOG_MONTH_RESET); }

}  // namespace Framework
