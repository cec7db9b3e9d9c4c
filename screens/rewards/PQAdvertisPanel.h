#pragma once
// The dialog that opens when the player runs out of something: a booster (undo, hint,
// joker or magic wand), moves in a level game, or patience with a task. One dialog
// serves all six offers. Whoever opens it shows it first (PQ_UI_AdvertisPanel, true)
// and then raises the offer's event (PQAddUndoProp, PQAddHintProp, PQAddMagicProp,
// PQAddJokerProp, PQAddMoveStep, PQSkipTaskEvent with the task group's award coins),
// which fills in the title, the body, the icon and the buttons. The dialog listens to
// those events from its first showing on, so the order matters.
//
// Watching a rewarded advert grants 5 undos or hints, 1 joker or magic wand, 20 more
// moves, or skips the task; buying with coins grants exactly 1 booster. A booster
// granted flies to its button (PQ_UI_CoinRewardPanel). Too few coins open the shop
// over the dialog, which stays open. Closing the more-moves offer deals a new game.
//
// A reward belongs to the request that asked for it: it is granted once, to the offer
// that was on show when the advert was asked for, even if the dialog has since been
// closed or shows another offer, and a second report of the same reward is ignored.
//
// The price comes from the layout (m_PriceText); a price that is not a positive whole
// number refuses the purchase with one error rather than taking a wrong amount.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ads/GoogleAdMobManager.h"
#include "framework/events/EventListeners.h"
#include "platform/core/Handle.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/rewards/PropType.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
class Image;
class LocalizedText;
class Text;
}  // namespace eng

class PQAdvertisPanel : public eng::ComponentOf<PQAdvertisPanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQAdvertisPanel";
    static constexpr const char* kTable = "PQGameLuaguageTable";

    // Icon indexes of m_ContentIconlist.
    enum IconIndex { kIconMoves = 0, kIconJoker = 1, kIconMagic = 2, kIconHint = 3, kIconUndo = 4, kIconSkip = 5 };
    static constexpr int kAdvertBoosters = 5;     // undo and hint by advert
    static constexpr int kAdvertRareBoosters = 1;  // joker and magic wand by advert
    static constexpr int kBoughtBoosters = 1;
    static constexpr int kAdvertMoves = 20;
    // Where the watch button sits in the box: beside the buy button, or alone and lower.
    static constexpr float kWatchBesideBuyY = -328.0f;
    static constexpr float kWatchAloneY = -440.0f;
    // The more-moves body: what the dialog offers (a joker is not on offer there).
    static constexpr const char* kMoreMovesBodyKey = "ui_advertis_moremoves";
    static constexpr const char* LOG_BAD_PRICE = "The booster price \"{0}\" is not a positive whole number; nothing was bought";

    // What one offer is: fixed when its event arrives, copied into each advert request.
    struct Offer {
        PropType propType = PropType::None;
        bool isAddProp = false;
        bool isSkipTask = false;
        int taskCoin = 0;
    };

    eng::Handle<eng::Button> m_CloseBtn;
    eng::Handle<eng::Button> m_OpenADBtn;
    eng::Handle<eng::Button> m_BuyPropBtn;
    eng::Handle<eng::Text> m_PriceText;
    eng::Handle<eng::Text> m_CoinText;
    eng::Handle<eng::Image> m_ContentIcon;
    std::vector<std::string> m_ContentIconlist;  // layout: picture paths by IconIndex
    eng::Handle<eng::LocalizedText> m_TitleLocalizeStringEvent;
    eng::Handle<eng::LocalizedText> m_ContentLocalizeStringEvent;
    bool m_IsAddProp = false;
    bool m_IsSkipTask = false;
    int m_TaskCoin = 0;
    PropType m_PropType = PropType::None;

    Offer CurrentOffer() const { return {m_PropType, m_IsAddProp, m_IsSkipTask, m_TaskCoin}; }
    // The price text read as a positive whole number, or 0 when it is not one.
    static int ParsePrice(const std::string& text);
    // The reward handler of one advert request. It carries its own offer and a mark of
    // whether it has paid: the network may report the reward after the dialog has moved
    // on, or more than once.
    static GoogleAdMobManager::RewardCallback RewardHandlerFor(const Offer& offer);
    // What an advert grants for `offer` (the player data, the task, the flight, the
    // close); the dialog need not exist any more.
    static void GrantAdvertReward(const Offer& offer);

    void OnOpenADBtn();
    void OnBuyPropBtn();
    void OnCloseBtn();

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnDestroy() override;
    void OnBackKey() override;
    void ReadFields(eng::FieldReader& fields) override;

private:
    struct Variant {
        const char* titleKey;
        const char* bodyKey;
        int icon;
        float watchY;
        bool buyShown;
        bool coinsTouched;  // false: the coin display is left as it was
        bool coinsShown;
        PropType propType;
        bool isAddProp;
        bool isSkipTask;
        bool clickSound;
    };
    static const Variant& VariantFor(int eventId);

    void BindWidgets();
    void RegisterEvents();
    void ApplyVariant(const Variant& variant);
    void RefreshCoins();
    void ResetButtonScales();
    static void GrantBoosters(PropType type, int count);

    Framework::EventListeners m_Listeners;
};
