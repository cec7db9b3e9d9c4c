#pragma once
// The question whether to leave the application, opened by the back key on the menu
// screen. Quit asks the application to end: it finishes the frame, runs the quit hooks
// and flushes the preference store before the process ends. Close (and the back key
// again) hides the dialog.
#include <any>

#include "platform/core/Handle.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
}

class PQExitPanel : public eng::ComponentOf<PQExitPanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQExitPanel";
    static constexpr const char* LOG_QUIT = "PQExitPanel: the player quits";

    eng::Handle<eng::Button> m_ExitCloseBtn;
    eng::Handle<eng::Button> m_ExitQuitBtn;

    void OnAwake() override;
    void OnBackKey() override;

private:
    void OnCloseBtn();
    void OnQuitBtn();
};
