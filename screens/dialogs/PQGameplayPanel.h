#pragma once
// The paged how-to-play guide: four pages, a row of toggles (one per page, in page
// order) that shows which page is up, and a close button. It opens by itself at the
// player's first game and from the settings screen's guide button.
//
// The page on show follows the page index of PlayerInfoData: whenever it changes
// (PQGameplayIndexEvent) the toggle of that index is switched on and its page shown; an
// index beyond the last toggle selects the last. Tapping a toggle, or a swipe across the
// page area (ScrollViewContronl), moves the index. The pages lie side by side on a strip
// (m_Pages) that glides to the page on show. The guide opens at its first page.
//
// Closing it after the first game clears the first-opening flag and saves the record,
// so the guide does not open by itself again, and goes straight back to the game;
// opened from the settings, closing it shows the settings again.
#include <any>
#include <vector>

#include "framework/events/EventListeners.h"
#include "platform/core/Handle.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

class ScrollViewContronl;

class PQGameplayPanel : public eng::ComponentOf<PQGameplayPanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQGameplayPanel";

    eng::Handle<eng::Button> m_CloseBtn;
    // The children of the object of this name, in page order.
    std::vector<eng::Handle<eng::Toggle>> m_ToggleGroupList;
    // The strip whose children are the pages, in order, one page width apart.
    eng::Handle<eng::GameObject> m_Pages;
    // The swipe on the area that shows the strip.
    eng::Handle<ScrollViewContronl> m_PageSwipe;

    // The page on show (-1 before the first).
    int currentPage() const { return m_CurrentPage; }
    // The toggle index a page index selects: beyond the last toggle, the last.
    static int ToggleIndexFor(int index, int toggleCount);

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnDestroy() override;
    // As the close button.
    void OnBackKey() override;

private:
    void BindToggles();
    void BindSwipe();
    void RegisterEvents();
    void OnGameplayIndex();
    void OnToggleChanged(int index, bool on);
    void ShowPage(int index);
    void OnCloseBtn();

    Framework::EventListeners m_Listeners;
    int m_CurrentPage = -1;
};
