#pragma once
// The background selector: eleven table backgrounds, a large preview of the chosen one
// and a scrolling row of item buttons. Background 10 has music of its own: choosing it,
// or leaving it, switches the music at once. An advert that unlocks a background also
// tells the menu to re-check its themes dot.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "screens/themes/ThemeSelectorPanel.h"

namespace eng {
class Image;
class ScrollView;
}  // namespace eng

class PQThemeBackGroundPanel : public eng::ComponentOf<PQThemeBackGroundPanel, ThemeSelectorPanel> {
public:
    static constexpr const char* kTypeName = "PQThemeBackGroundPanel";
    static constexpr int kItemCount = 11;
    // From this background on the row opens scrolled to its end.
    static constexpr int kFirstItemAtEnd = 8;

    eng::Handle<eng::Image> m_ExampleBcakGround;
    eng::Handle<eng::ScrollView> m_SRItemList;
    std::vector<std::string> m_ExampleBcakGroundlist;  // preview picture per background

    // Reads "m_ExampleBcakGroundlist".
    void ReadFields(eng::FieldReader& fields) override;

protected:
    const char* ButtonsField() const override { return "m_BackGroundBtn"; }
    int ItemCount() const override { return kItemCount; }
    bool IsLocked(int item) const override;
    void Unlock(int item) override;
    bool IsSelected(int item) const override;
    void Select(int item) override;
    void ShowPreview() override;
    bool AcceptsTap(int item) const override;
    void BeforeChoice(int item) override;
    void AfterChoice(int item) override;
    void AfterUnlock() override;
    void BindOwnWidgets() override;
    void OnShown() override;
};
