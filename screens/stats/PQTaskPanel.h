#pragma once
// The page that explains the tasks, opened from the task list. Its only control returns
// to that list.
#include "platform/core/Handle.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
}

class PQTaskPanel : public eng::ComponentOf<PQTaskPanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQTaskPanel";

    eng::Handle<eng::Button> m_CloseBtn;

    void OnAwake() override;
    // The back key, should a screen rule ever reach this page, goes back as the button does.
    void OnBackKey() override;

private:
    void OnCloseBtn();
};
