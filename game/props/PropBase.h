#pragma once
// What the four prop buttons of the game screen share: the count shown on the button
// from the persisted stock, the get-more badge shown instead of it when none is left,
// the reward-dialog request an empty button makes, and the spending of one unit.
//
// A prop refuses to act while the board is being finished (PlayerInfoData.gameiswin)
// and while a card is flying, dragged or collected or the deal is being laid out, so that a prop never starts a
// second flight of a card nor acts on a board about to change; a refused tap spends
// nothing. The stock never goes below 0.
//
// Widgets are found by name under the prop's own object: m_PropBtn, m_PropNumText,
// m_AdvertisingBtn and, when the layout has one, m_PropNumBack (the count's backing,
// hidden with the count). Listens to PQPropNumUpdate from creation to destruction.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

class PropBase : public eng::Component {
public:
    eng::Handle<eng::Text> m_PropNumText;
    eng::Handle<eng::Button> m_PropBtn;
    eng::Handle<eng::Button> m_AdvertisingBtn;
    eng::Handle<eng::GameObject> m_PropNumBack;

    virtual void OnAwake();
    virtual void OnClear();
    // The get-more badge's own click: the button under it makes the request.
    virtual void OnOpenAdvertisingClick() {}
    // Shows the stock, or the get-more badge when it is empty.
    void OnUpdataText();

    // The persisted stock of this prop, and the event that asks the reward dialog for it.
    virtual int StockCount() const = 0;
    virtual void SetStockCount(int count) = 0;
    virtual int RequestEvent() const = 0;
    // The button's use handler.
    virtual void OnPropClick() = 0;

    void Awake() override { OnAwake(); }
    void OnDestroy() override { OnClear(); }

protected:
    // With an empty stock: records the button's world position as the reward flight's
    // end, shows the reward dialog and asks it for this prop. True when it did.
    bool RequestMoreIfEmpty();
    // Spends one unit (never below 0), announces it and saves the player data.
    void SpendOne();
    // Whether the board refuses props now: it is being finished, or cards are moving.
    static bool BoardRefusesProps();
    static void PlayUseSound();
    // A child object of this prop, or null (logged once).
    eng::GameObject* Widget(const char* name) const;

private:
    bool m_Subscribed = false;
};
