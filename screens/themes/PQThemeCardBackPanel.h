#pragma once
// The card-back selector: nine backs in a scrolling row, and preview cards that all show
// the chosen back. An advert that unlocks a back also tells the menu to re-check its
// themes dot.
#include <vector>

#include "platform/core/Handle.h"
#include "screens/themes/ThemeSelectorPanel.h"

namespace eng {
class Image;
class ScrollView;
}  // namespace eng

class PQThemeCardBackPanel : public eng::ComponentOf<PQThemeCardBackPanel, ThemeSelectorPanel> {
public:
    static constexpr const char* kTypeName = "PQThemeCardBackPanel";
    static constexpr int kItemCount = 9;
    // From this back on the row opens scrolled to its end.
    static constexpr int kFirstItemAtEnd = 8;

    eng::Handle<eng::ScrollView> m_SRItemList;
    // The preview cards: the images under the object of that name.
    std::vector<eng::Handle<eng::Image>> m_CardBackExampleList;

protected:
    const char* ButtonsField() const override { return "m_CardBackBtn"; }
    int ItemCount() const override { return kItemCount; }
    bool IsLocked(int item) const override;
    void Unlock(int item) override;
    bool IsSelected(int item) const override;
    void Select(int item) override;
    void ShowPreview() override;
    void AfterUnlock() override;
    void BindOwnWidgets() override;
    void OnShown() override;
};
