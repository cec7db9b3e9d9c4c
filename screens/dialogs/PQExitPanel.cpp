/*
 * Binds the exit dialog's two buttons to their handlers, with the back key taking the same path as
 * the close button.
 */
#include "screens/dialogs/PQExitPanel.h"

#include "game/defines/PQGameDefine.h"
#include "game/state/GameCoreServices.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "screens/widgets/WidgetBinder.h"

void PQExitPanel::OnAwake() {
    DialogPanel::OnAwake();
    const WidgetBinder widgets(gameObject());
    m_ExitCloseBtn = widgets.Click("m_ExitCloseBtn", this, [this] { OnCloseBtn(); });
    m_ExitQuitBtn = widgets.Click("m_ExitQuitBtn", this, [this] { OnQuitBtn(); });
}

void PQExitPanel::OnBackKey() {
    // Ignored while the dialog is already closing, so a repeated press does not replay the click
    // sound or call Hide again.
    if (!IsClosing()) OnCloseBtn();
}

void PQExitPanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    Hide();
}

void PQExitPanel::OnQuitBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    eng::Log::Info(LOG_QUIT);
    eng::Application::Quit();
}
