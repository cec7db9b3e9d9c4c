/*
 * Runs one dialog through six different offers by keeping what differs between them in a table of
 * variants. An offer event picks its variant, and ApplyVariant writes it to the widgets and to the
 * fields that describe the current offer. From there the advert button hands a copy of that offer
 * to a reward handler that works without the panel, while the buy button reads the fields
 * directly, checks price and balance, and grants at once. For a booster, both ways save the player
 * data before they open the flight overlay and close the dialog by broadcast.
 */
#include "screens/rewards/PQAdvertisPanel.h"

#include <charconv>
#include <limits>
#include <memory>

#include "ads/GoogleAdMobManager.h"
#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/tasks/PQTaskManager.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;

namespace {

// RegisterEvents subscribes to exactly these events. One added here also needs a case in
// VariantFor, or it would be shown as the skip-task offer.
constexpr int kOfferEvents[] = {PQEventDefine::PQAddUndoProp, PQEventDefine::PQAddHintProp,
                                PQEventDefine::PQAddMagicProp, PQEventDefine::PQAddJokerProp,
                                PQEventDefine::PQAddMoveStep,  PQEventDefine::PQSkipTaskEvent};

void CloseDialog() { EventSystem::Broadcast(PQUIEventDefine::PQ_UI_AdvertisPanel, false); }

// The flight panel's picture index of a booster.
int RewardPropIndex(PropType type) {
    // These indexes select from the flight overlay's propSpriteList, so they must follow the order
    // of that list and not the enum's numbers: Undo is 3 in the enum but picture 2.
    switch (type) {
        case PropType::Joker: return 0;
        case PropType::Magic: return 1;
        case PropType::Undo: return 2;
        case PropType::Hint: return 3;
        case PropType::None: break;
    }
    return 0;
}

// The booster flies from the dialog to its button.
void LaunchBoosterFlight(PropType type) {
    // The overlay reads these fields when it is shown, so they are filled in before the broadcast.
    // rewardType is left to the callers, which set it to 1 beforehand so that only the booster
    // flies.
    PlayerInfoData& info = PlayerInfoData::instance();
    info.rewardPropType = RewardPropIndex(type);
    info.propEndPos = info.definePropEndPos;
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_CoinRewardPanel, true);
}

void ResetScale(const eng::Button* button) {
    if (button) button->gameObject()->SetLocalScale({1, 1});
}

}  // namespace

// --- the six offers -------------------------------------------------------------------

const PQAdvertisPanel::Variant& PQAdvertisPanel::VariantFor(int eventId) {
    // title, body, icon, watch y, buy shown, coins touched, coins shown, booster, adds booster, skips task, click
    static const Variant undo{"Daoju_biaoti", "Daoju_neiron", kIconUndo, kWatchBesideBuyY, true, false, false,
                              PropType::Undo, true, false, false};
    static const Variant hint{"Daoju_biaoti", "Daoju_neiron", kIconHint, kWatchBesideBuyY, true, true, true,
                              PropType::Hint, true, false, false};
    static const Variant magic{"Daoju_biaoti", "Magic_Use Magic Hat", kIconMagic, kWatchBesideBuyY, true, true, true,
                               PropType::Magic, true, false, false};
    static const Variant joker{"Daoju_biaoti", "Joker_Use a joker", kIconJoker, kWatchBesideBuyY, true, true, true,
                               PropType::Joker, true, false, true};
    // This is the one variant with both isAddProp and isSkipTask false. OnCloseBtn recognises the
    // more-moves offer by that pair, so another offer with both false would also restart the game
    // when closed.
    static const Variant moves{"Joker_NMM", kMoreMovesBodyKey, kIconMoves, kWatchAloneY, false, true, true,
                               PropType::None, false, false, false};
    static const Variant skip{"rw_sk2", "rw_sk1", kIconSkip, kWatchAloneY, false, true, false,
                              PropType::None, false, true, false};
    switch (eventId) {
        case PQEventDefine::PQAddUndoProp: return undo;
        case PQEventDefine::PQAddHintProp: return hint;
        case PQEventDefine::PQAddMagicProp: return magic;
        case PQEventDefine::PQAddJokerProp: return joker;
        case PQEventDefine::PQAddMoveStep: return moves;
        // Among the events in kOfferEvents only PQSkipTaskEvent gets here. The variants are
        // function statics, so the returned reference stays valid after the call.
        default: return skip;
    }
}

// --- creation -------------------------------------------------------------------------

void PQAdvertisPanel::ReadFields(eng::FieldReader& fields) { fields.Read("m_ContentIconlist", m_ContentIconlist); }

void PQAdvertisPanel::OnAwake() {
    DialogPanel::OnAwake();
    BindWidgets();
    RegisterEvents();
}

void PQAdvertisPanel::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    m_CloseBtn = widgets.Click("m_CloseBtn", this, [this] { OnCloseBtn(); });
    m_OpenADBtn = widgets.Click("m_OpenADBtn", this, [this] { OnOpenADBtn(); });
    m_BuyPropBtn = widgets.Click("m_BuyPropBtn", this, [this] { OnBuyPropBtn(); });
    m_PriceText = widgets.Get<eng::Text>("m_PriceText");
    m_CoinText = widgets.Get<eng::Text>("m_CoinText");
    m_ContentIcon = widgets.Get<eng::Image>("m_ContentIcon");
    m_TitleLocalizeStringEvent = widgets.Get<eng::LocalizedText>("m_TitleLocalizeStringEvent");
    m_ContentLocalizeStringEvent = widgets.Get<eng::LocalizedText>("m_ContentLocalizeStringEvent");
}

void PQAdvertisPanel::RegisterEvents() {
    for (const int eventId : kOfferEvents) {
        // The event number is captured by value because the handler runs long after this loop has
        // ended.
        m_Listeners.Listen(eventId, this, "Offer", [this, eventId](const std::any& msg) {
            if (eventId == PQEventDefine::PQSkipTaskEvent) {
                // The pointer form of any_cast gives null for an empty message or one of another
                // type, so a wrong payload counts as 0 coins instead of throwing. The match is
                // exact: a long or an unsigned value also ends up as 0.
                const int* coins = std::any_cast<int>(&msg);
                m_TaskCoin = coins ? *coins : 0;
            }
            ApplyVariant(VariantFor(eventId));
        });
    }
    m_Listeners.Listen(PQEventDefine::PQFreshTopTextEvent, this, "FreshTopText",
                       [this](const std::any&) { RefreshCoins(); });
}

// The handlers hold a plain `this`, so they must not outlive the panel.
void PQAdvertisPanel::OnDestroy() { m_Listeners.CancelAll(); }

// --- show -----------------------------------------------------------------------------

void PQAdvertisPanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    // A press effect may have been cut off half-way when the dialog last closed.
    ResetButtonScales();
    RefreshCoins();
}

void PQAdvertisPanel::ResetButtonScales() {
    ResetScale(m_BuyPropBtn.Get());
    ResetScale(m_OpenADBtn.Get());
}

void PQAdvertisPanel::RefreshCoins() {
    if (eng::Text* coins = m_CoinText.Get()) coins->SetText(std::to_string(PQLocalDataManager::instance().PQCoins()));
}

void PQAdvertisPanel::ApplyVariant(const Variant& variant) {
    if (variant.clickSound) GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // The offer's state is stored before any widget is looked up, so the buttons act on the right
    // offer even when a layout lacks some of the widgets; each missing one is just passed over.
    m_PropType = variant.propType;
    m_IsAddProp = variant.isAddProp;
    m_IsSkipTask = variant.isSkipTask;
    if (eng::LocalizedText* title = m_TitleLocalizeStringEvent.Get()) title->SetEntry(kTable, variant.titleKey);
    if (eng::LocalizedText* body = m_ContentLocalizeStringEvent.Get()) body->SetEntry(kTable, variant.bodyKey);
    // The layout supplies the picture list, which may be shorter than IconIndex expects. With 5
    // entries, kIconSkip (5) fails this test and the previous picture stays.
    if (eng::Image* icon = m_ContentIcon.Get(); icon && variant.icon < static_cast<int>(m_ContentIconlist.size())) {
        icon->SetSpritePath(m_ContentIconlist[static_cast<std::size_t>(variant.icon)]);
        icon->SetNativeSize();
    }
    if (eng::Button* watch = m_OpenADBtn.Get()) {
        watch->gameObject()->SetLocalPosition({0.0f, variant.watchY});
    }
    if (eng::Button* buy = m_BuyPropBtn.Get()) buy->gameObject()->SetActive(variant.buyShown);
    // The text's parent is switched rather than the text itself, so everything grouped with the
    // number appears and disappears together.
    if (eng::Text* coins = m_CoinText.Get(); coins && variant.coinsTouched && coins->gameObject()->parent()) {
        coins->gameObject()->parent()->SetActive(variant.coinsShown);
    }
}

// --- watch an advert ------------------------------------------------------------------

void PQAdvertisPanel::OnOpenADBtn() {
    if (IsClosing()) return;
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    ResetScale(m_OpenADBtn.Get());
    // The offer is copied at the press, so a later offer event that rewrites the fields cannot
    // change what this advert pays. The dialog stays open here; it is closed when the reward is
    // granted.
    GoogleAdMobManager::Instance()->ShowRewardVideoView(RewardHandlerFor(CurrentOffer()));
}

GoogleAdMobManager::RewardCallback PQAdvertisPanel::RewardHandlerFor(const Offer& offer) {
    // The mark lives on the heap so that every copy of the handler shares it; a plain bool
    // captured by value would let each copy pay once. A new request gets a new mark. It is set
    // before the grant, so a repeat report arriving during the grant is refused too.
    auto paid = std::make_shared<bool>(false);
    return [offer, paid](const eng::AdReward&) {
        if (*paid) {
            eng::Log::Warning("A rewarded advert reported its reward again; it was granted once already");
            return;
        }
        *paid = true;
        GrantAdvertReward(offer);
    };
}

void PQAdvertisPanel::GrantAdvertReward(const Offer& offer) {
    PQLocalDataManager& data = PQLocalDataManager::instance();
    PlayerInfoData& info = PlayerInfoData::instance();
    // Tells the flight overlay to show a booster without coins.
    info.rewardType = 1;
    switch (offer.propType) {
        case PropType::None:
            // None covers two offers, and only more moves raises the limit: a maximum of 30 steps
            // becomes 50. A skipped task is dealt with after the save.
            if (!offer.isSkipTask) info.SetMaxStep(info.MaxStep() + kAdvertMoves);
            break;
        case PropType::Joker:
        case PropType::Magic: GrantBoosters(offer.propType, kAdvertRareBoosters); break;
        case PropType::Undo:
        case PropType::Hint: GrantBoosters(offer.propType, kAdvertBoosters); break;
    }
    data.SaveData();
    if (offer.isSkipTask) {
        PQTaskManager::instance().CutCurrNestTask(offer.taskCoin);
        EventSystem::Broadcast(PQUIEventDefine::PQ_UI_ActivityPanel, true);
    }
    // The overlay only displays what has been granted, so the counts are already raised and saved
    // when the flight starts.
    if (offer.propType != PropType::None) LaunchBoosterFlight(offer.propType);
    CloseDialog();
}

// Changes the count in the player data but does not save it; both callers call SaveData
// afterwards. None changes nothing.
void PQAdvertisPanel::GrantBoosters(PropType type, int count) {
    PQLocalDataManager& data = PQLocalDataManager::instance();
    switch (type) {
        case PropType::Joker: data.SetJokerPropNum(data.JokerPropNum() + count); break;
        case PropType::Magic: data.SetMagicPropNum(data.MagicPropNum() + count); break;
        case PropType::Undo: data.SetUndoPropNum(data.UndoPropNum() + count); break;
        case PropType::Hint: data.SetHintPropNum(data.HintPropNum() + count); break;
        case PropType::None: break;
    }
}

// --- buy with coins -------------------------------------------------------------------

int PQAdvertisPanel::ParsePrice(const std::string& text) {
    int price = 0;
    const char* end = text.data() + text.size();
    // The whole text has to be consumed: "100" gives 100, while "1,000" stops at the comma and
    // "100 " at the space, and both give 0. Empty text, a leading plus sign and a number too large
    // for int are refused as well, and "-5" parses but fails the test for a positive value.
    const auto [stop, error] = std::from_chars(text.data(), end, price);
    if (error != std::errc() || stop != end || price <= 0) return 0;
    return price;
}

void PQAdvertisPanel::OnBuyPropBtn() {
    if (IsClosing()) return;
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    ResetScale(m_BuyPropBtn.Get());
    if (m_PropType == PropType::None) {
        // The button is hidden for these offers: there is nothing to sell.
        eng::Log::Warning("The buy button was pressed on an offer without a booster; nothing was bought");
        return;
    }
    // A missing price widget is treated as empty text, which ParsePrice turns into 0, so the
    // purchase ends in the error below and no coins are taken.
    const std::string priceText = m_PriceText.Get() ? m_PriceText.Get()->text() : std::string();
    const int price = ParsePrice(priceText);
    if (price == 0) {
        eng::Log::Error(eng::Localization::Format(LOG_BAD_PRICE, {priceText}));
        return;
    }
    PQLocalDataManager& data = PQLocalDataManager::instance();
    // A balance equal to the price is enough: 100 coins buy a booster at 100 and leave 0. Nothing
    // has been changed yet when the shop opens, so the player can come back and press again.
    if (price > data.PQCoins()) {
        EventSystem::Broadcast(PQUIEventDefine::PQ_UI_ShopPanel, true);
        return;
    }
    PlayerInfoData::instance().rewardType = 1;
    // Payment and booster are both set before the single SaveData below, so a save made here never
    // holds one without the other.
    data.SetPQCoins(data.PQCoins() - price);
    GrantBoosters(m_PropType, kBoughtBoosters);
    PlayerInfoData::instance().propEndPos = PlayerInfoData::instance().definePropEndPos;
    data.SaveData();
    LaunchBoosterFlight(m_PropType);
    CloseDialog();
}

// --- close ----------------------------------------------------------------------------

void PQAdvertisPanel::OnCloseBtn() {
    if (IsClosing()) return;
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    CloseDialog();
    // Out of moves and no advert: the level is dealt again.
    if (!m_IsAddProp && !m_IsSkipTask) PQGameManager::instance()->RePlayGame();
}

// Shares the close button's path, so the back key also restarts the game on the more-moves offer.
void PQAdvertisPanel::OnBackKey() { OnCloseBtn(); }
