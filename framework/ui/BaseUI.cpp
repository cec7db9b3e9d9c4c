#include "framework/ui/BaseUI.h"

#include "platform/core/Log.h"

namespace Framework {

void BaseUI::OnShow(const std::any&) {
    if (eng::GameObject* object = gameObject()) object->SetActive(true);
}

void BaseUI::OnHide() {
    if (eng::GameObject* object = gameObject()) object->SetActive(false);
}

void BaseUI::OnDayReset(const std::any&) { eng::Log::Info(LOG_DAY_RESET); }
void BaseUI::OnWeekReset(const std::any&) { eng::Log::Info(LOG_WEEK_RESET); }
void BaseUI::OnMonthReset(const std::any&) { eng::Log::Info(LOG_MONTH_RESET); }

}  // namespace Framework
