/*
 * Binds one close button whose handler swaps this page for the activity panel by broadcasting two
 * events; the back key takes the same route unless the page is already closing.
 */
#include "screens/stats/PQTaskPanel.h"

#include "framework/events/EventSystem.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "platform/ui/Button.h"
#include "screens/widgets/WidgetBinder.h"

void PQTaskPanel::OnAwake() {
    DialogPanel::OnAwake();
    m_CloseBtn = WidgetBinder(gameObject()).Click("m_CloseBtn", this, [this] { OnCloseBtn(); });
}

void PQTaskPanel::OnBackKey() {
    if (!IsClosing()) OnCloseBtn();
}

void PQTaskPanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    Framework::EventSystem::Broadcast(PQUIEventDefine::PQ_UI_TaskPanel, false);
    Framework::EventSystem::Broadcast(PQUIEventDefine::PQ_UI_ActivityPanel, true);
}
