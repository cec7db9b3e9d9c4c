#pragma once
// The shop: the player's coin balance and joker count, and a close button. It opens
// from the home screen's shop button and over the booster dialog when the player has
// too few coins; closing it goes back to whatever lies beneath, which stayed open.
// The two counts are written when it opens and whenever a reward lands
// (PQFreshTopTextEvent).
#include <any>

#include "framework/events/EventListeners.h"
#include "platform/core/Handle.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class PQShopPanel : public eng::ComponentOf<PQShopPanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQShopPanel";
    static constexpr const char* kBoosterDialogName = "PQAdvertisPanel";

    eng::Handle<eng::Button> m_ShopCloseBtn;
    eng::Handle<eng::Text> m_CoinNumText;
    eng::Handle<eng::Text> m_JokerNumText;

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnDestroy() override;
    void OnBackKey() override;

private:
    void DrawOverTheBoosterDialog();
    void Refresh();
    void OnCloseBtn();

    Framework::EventListeners m_Listeners;
};
