#pragma once
// The card-face selector: four face sets, and preview cards that each show a random face
// of the chosen set. Button i stands for face set i + 1, which the deal also reads from
// the skin manager.
#include <vector>

#include "platform/core/Handle.h"
#include "screens/themes/ThemeSelectorPanel.h"

namespace eng {
class Image;
}

class PQThemeCardFacePanel : public eng::ComponentOf<PQThemeCardFacePanel, ThemeSelectorPanel> {
public:
    static constexpr const char* kTypeName = "PQThemeCardFacePanel";
    static constexpr int kItemCount = 4;
    static constexpr const char* LOG_CARD_TYPE = "cardtype:";

    // The preview cards: the images under the object of that name.
    std::vector<eng::Handle<eng::Image>> m_CardupExampleList;

protected:
    const char* ButtonsField() const override { return "m_CardFaceBtn"; }
    int ItemCount() const override { return kItemCount; }
    bool IsLocked(int item) const override;
    void Unlock(int item) override;
    bool IsSelected(int item) const override;
    void Select(int item) override;
    void ShowPreview() override;
    bool BadNameTakesClickLock() const override { return true; }
    void BindOwnWidgets() override;
};
