// The booster dialog in its six offers, buying with coins, rewarded adverts through the
// simulated network on the virtual clock, the reward overlay's flights and timing, and
// the shop. The dialogs are shown and hidden on their panel events as the root panel
// does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/localization/LocalizedText.h"
#include "screens/rewards/CoinFlight.h"
#include "screens/rewards/PQAdvertisPanel.h"
#include "screens/rewards/PQCoinRewardPanel.h"
#include "screens/shop/PQShopPanel.h"
#include "tests/ads/AdsWorld.h"

namespace {

using E = PQEventDefine;
using UI = PQUIEventDefine;
using screentest::EventCounter;

// Plays the part of the root panel for the booster dialog, the reward overlay and the shop: Follow
// ties each panel to its event, loads it on first use and shows or hides it by the flag sent. A
// test then makes an offer, taps buy or watch, and reads the outcome from the player data, the
// shared PlayerInfoData and the counted events. Adverts come from the simulated network that
// AdsWorld supplies, and the waits move them, the dialogs and the coin flights along. The last
// tests cover the flight curve and the shop.
class RewardsTest : public adstest::AdsWorld {
public:
    void SetUp() override {
        AdsWorld::SetUp();
        // The lambda loads the panel when the event first comes and not here, so a test pays only
        // for the panels it uses.
        Follow(UI::PQ_UI_AdvertisPanel, [this] { return static_cast<Framework::BaseUI*>(Dialog()); });
        Follow(UI::PQ_UI_CoinRewardPanel, [this] { return static_cast<Framework::BaseUI*>(Overlay()); });
        Follow(UI::PQ_UI_ShopPanel, [this] { return static_cast<Framework::BaseUI*>(Shop()); });
    }
    void TearDown() override {
        // The handler given to Cancel has an empty body; it carries the same owner and name that
        // Follow registered with. The registered handlers hold this fixture, so they must be gone
        // before it is.
        for (int id : followed_) Framework::EventSystem::Cancel(id, Framework::EventHandler::Bind(this, "follow", [](const std::any&) {}));
        followed_.clear();
        // The fixture only borrows the panels; the pointers are cleared before the base class
        // takes the world down.
        advertis_ = nullptr;
        overlay_ = nullptr;
        shop_ = nullptr;
        AdsWorld::TearDown();
    }

    PQAdvertisPanel* Dialog() {
        // Loaded once and kept, so state left by one offer is still there for the next, as in the
        // game.
        if (!advertis_) advertis_ = LoadScreen<PQAdvertisPanel>("Prefabs/UI/PQAdvertisPanel");
        return advertis_;
    }
    PQCoinRewardPanel* Overlay() {
        if (!overlay_) overlay_ = LoadScreen<PQCoinRewardPanel>("Prefabs/UI/PQCoinRewardPanel");
        return overlay_;
    }
    PQShopPanel* Shop() {
        if (!shop_) shop_ = LoadScreen<PQShopPanel>("Prefabs/UI/PQShopPanel");
        return shop_;
    }
    static bool Up(const Framework::BaseUI* panel) { return panel->gameObject()->activeInHierarchy(); }

    // Opens the dialog as an opener does: the dialog first, then the offer's event.
    void Offer(int eventId, int taskCoins = 45) {
        Framework::EventSystem::Broadcast(UI::PQ_UI_AdvertisPanel, true);
        // The skip offer carries its coin amount as an int, while the other offers are sent with
        // no payload. taskCoins is ignored for those.
        if (eventId == E::PQSkipTaskEvent) {
            Framework::EventSystem::Broadcast(eventId, taskCoins);
        } else {
            Framework::EventSystem::Broadcast(eventId);
        }
        Wait(0.3f);
    }
    // The text's parent is the whole coin display, which is what an offer shows or hides.
    eng::GameObject* CoinDisplay() { return Dialog()->m_CoinText->gameObject()->parent(); }
    static PQLocalDataManager& Data() { return PQLocalDataManager::instance(); }
    static int Errors() {
        int count = 0;
        // Counts error lines among the 200 latest, so a test that needs an exact number clears the
        // log first.
        for (const auto& line : eng::Log::Recent(200)) count += line.level == eng::LogLevel::Error ? 1 : 0;
        return count;
    }

private:
    template <class Make>
    void Follow(int id, Make make) {
        followed_.push_back(id);
        // make is captured by copy because the handler lives on after Follow returns.
        Framework::EventSystem::Register(id, Framework::EventHandler::Bind(this, "follow", [make](const std::any& msg) {
                                             // The pointer form of any_cast gives nullptr for
                                             // another type instead of throwing, so a message
                                             // without a bool is ignored.
                                             const bool* show = std::any_cast<bool>(&msg);
                                             if (!show) return;
                                             if (*show) {
                                                 make()->Show();
                                             } else {
                                                 // make() also loads the panel when the first event
                                                 // asks to hide it, so a closing broadcast is fine
                                                 // before the panel was ever open.
                                                 make()->Hide();
                                             }
                                         }));
    }

    std::vector<int> followed_;
    PQAdvertisPanel* advertis_ = nullptr;
    PQCoinRewardPanel* overlay_ = nullptr;
    PQShopPanel* shop_ = nullptr;
};

// --- the six offers ---------------------------------------------------------------------

TEST_F(RewardsTest, EachOfferSetsItsTextsIconButtonsAndKind) {
    struct Case {
        int eventId;
        const char* title;
        const char* body;
        const char* icon;
        float watchY;
        bool buyShown;
        bool coinsShown;
        PropType prop;
        bool addsProp;
        bool skipsTask;
    };
    // The watch button sits at -328 when the buy button shares the dialog and at -440 when it
    // stands alone. The rows run in this order on one dialog, so each also shows that nothing
    // unwanted is left from the row before; moving the undo row would change its expected coin
    // display.
    const Case cases[] = {
        {E::PQAddHintProp, "Daoju_biaoti", "Daoju_neiron", "Img/icon/prop_hint", -328, true, true, PropType::Hint, true, false},
        {E::PQAddMagicProp, "Daoju_biaoti", "Magic_Use Magic Hat", "Img/icon/prop_magic", -328, true, true, PropType::Magic, true, false},
        {E::PQAddJokerProp, "Daoju_biaoti", "Joker_Use a joker", "Img/icon/prop_joker", -328, true, true, PropType::Joker, true, false},
        {E::PQAddMoveStep, "Joker_NMM", "ui_advertis_moremoves", "Img/icon/cards3", -440, false, true, PropType::None, false, false},
        {E::PQSkipTaskEvent, "rw_sk2", "rw_sk1", "Img/tab/tasks", -440, false, false, PropType::None, false, true},
        // The undo offer leaves the coin display as the skip offer before it left it.
        {E::PQAddUndoProp, "Daoju_biaoti", "Daoju_neiron", "Img/icon/prop_undo", -328, true, false, PropType::Undo, true, false},
    };
    for (const Case& c : cases) {
        Offer(c.eventId, 75);
        PQAdvertisPanel* dialog = Dialog();
        const std::string what = c.title + std::string(" / ") + c.body;
        EXPECT_EQ(dialog->m_TitleLocalizeStringEvent->key(), c.title) << what;
        EXPECT_EQ(dialog->m_ContentLocalizeStringEvent->key(), c.body) << what;
        EXPECT_EQ(dialog->m_ContentIcon->spritePath(), c.icon) << what;
        EXPECT_FLOAT_EQ(dialog->m_OpenADBtn->gameObject()->localPosition().y, c.watchY) << what;
        EXPECT_EQ(dialog->m_BuyPropBtn->gameObject()->activeSelf(), c.buyShown) << what;
        EXPECT_EQ(CoinDisplay()->activeSelf(), c.coinsShown) << what;
        EXPECT_EQ(dialog->m_PropType, c.prop) << what;
        EXPECT_EQ(dialog->m_IsAddProp, c.addsProp) << what;
        EXPECT_EQ(dialog->m_IsSkipTask, c.skipsTask) << what;
    }
    // Only the skip offer takes in the amount, and the undo offer that follows it leaves the 75 in
    // place.
    EXPECT_EQ(Dialog()->m_TaskCoin, 75);
}

TEST_F(RewardsTest, ShowingWritesTheBalanceAndRestoresPressedButtons) {
    Data().SetPQCoins(321);
    Dialog()->Show();
    Wait(0.3f);
    EXPECT_EQ(Dialog()->m_CoinText->text(), "321");
    // Mimics a button left enlarged by a press that was cut short when the dialog closed; the next
    // showing must bring it back to 1.
    Dialog()->m_OpenADBtn->gameObject()->SetLocalScale({1.2f, 1.2f});
    Dialog()->Hide();
    Wait(0.3f);
    Offer(E::PQAddHintProp);
    EXPECT_EQ(Dialog()->m_OpenADBtn->gameObject()->localScale(), eng::Vec2(1, 1));
}

// --- buying -----------------------------------------------------------------------------

TEST_F(RewardsTest, BuyingTakesThePriceUpToTheWholeBalanceAndOpensTheShopBelowIt) {
    struct Case {
        int coins;
        int coinsAfter;
        int undoAfter;
        bool shopOpens;
    };
    // The price is 100: 250 leaves 150, exactly 100 is still enough and leaves 0, and 99 is one
    // short, so nothing is taken and the shop opens.
    const Case cases[] = {{250, 150, 1, false}, {100, 0, 1, false}, {99, 99, 0, true}};
    for (const Case& c : cases) {
        Data().SetPQCoins(c.coins);
        Data().SetUndoPropNum(0);
        // The place of the booster's button on the table; a purchase must hand it on as
        // propEndPos, checked below, so the overlay knows where to fly.
        PlayerInfoData::instance().definePropEndPos = {100, 2000};
        EventCounter events({UI::PQ_UI_ShopPanel, UI::PQ_UI_CoinRewardPanel});
        Offer(E::PQAddUndoProp);
        ASSERT_EQ(Dialog()->m_PriceText->text(), "100");
        Tap(Dialog()->m_BuyPropBtn->gameObject());
        const std::string what = "balance " + std::to_string(c.coins);
        EXPECT_EQ(Data().PQCoins(), c.coinsAfter) << what;
        EXPECT_EQ(Data().UndoPropNum(), c.undoAfter) << what;
        EXPECT_EQ(events[UI::PQ_UI_ShopPanel], c.shopOpens ? 1 : 0) << what;
        EXPECT_EQ(events[UI::PQ_UI_CoinRewardPanel], c.shopOpens ? 0 : 1) << what;
        Wait(0.3f);
        EXPECT_EQ(Up(Dialog()), c.shopOpens) << what << ": the dialog stays under the shop only";
        if (!c.shopOpens) {
            EXPECT_EQ(PlayerInfoData::instance().rewardType, 1);
            EXPECT_EQ(PlayerInfoData::instance().rewardPropType, 2);
            EXPECT_EQ(PlayerInfoData::instance().propEndPos, eng::Vec2(100, 2000));
        }
        // Closes whatever the case left open, then waits long enough for the overlay to finish, so
        // the next balance starts with no panel up.
        Framework::EventSystem::Broadcast(UI::PQ_UI_ShopPanel, false);
        Framework::EventSystem::Broadcast(UI::PQ_UI_AdvertisPanel, false);
        Wait(2.0f);
    }
}

TEST_F(RewardsTest, APriceThatIsNotAPositiveWholeNumberRefusesThePurchaseWithOneError) {
    // Covers an empty text, letters, zero, a negative number, digits with a tail, and a number too
    // large for a 32-bit int. A parser that stops at the first wrong character would take "12x"
    // for 12.
    for (const char* price : {"", "abc", "0", "-5", "12x", "99999999999"}) {
        Data().SetPQCoins(1000);
        Data().SetHintPropNum(0);
        Offer(E::PQAddHintProp);
        // The text is replaced after the offer has opened the dialog, so the purchase reads this
        // price and not the one from the prefab.
        Dialog()->m_PriceText->SetText(price);
        EventCounter events({UI::PQ_UI_ShopPanel, UI::PQ_UI_CoinRewardPanel});
        // Drops earlier lines so the count covers this purchase alone.
        eng::Log::ClearRecent();
        Dialog()->OnBuyPropBtn();
        EXPECT_EQ(Errors(), 1) << '"' << price << '"';
        EXPECT_EQ(Data().PQCoins(), 1000) << price;
        EXPECT_EQ(Data().HintPropNum(), 0) << price;
        EXPECT_EQ(events[UI::PQ_UI_ShopPanel] + events[UI::PQ_UI_CoinRewardPanel], 0) << price;
    }
}

// --- rewarded adverts -------------------------------------------------------------------

TEST_F(RewardsTest, AWatchedAdvertGrantsWhatEachOfferPromises) {
    Ready();
    struct Case {
        int eventId;
        int undo, hint, joker, magic, maxStep;
        bool flies;
    };
    // An advert gives five undos or five hints but one joker or one magic. More moves raises the
    // limit from 30 by 20 to 50 and has no booster to fly, so the overlay stays shut.
    const Case cases[] = {
        {E::PQAddUndoProp, 5, 0, 0, 0, 30, true},  {E::PQAddHintProp, 0, 5, 0, 0, 30, true},
        {E::PQAddJokerProp, 0, 0, 1, 0, 30, true}, {E::PQAddMagicProp, 0, 0, 0, 1, 30, true},
        {E::PQAddMoveStep, 0, 0, 0, 0, 50, false},
    };
    for (const Case& c : cases) {
        // All counts are reset for each row, so a reward that went to the wrong booster shows up
        // as well as a missing one.
        Data().SetUndoPropNum(0);
        Data().SetHintPropNum(0);
        Data().SetJokerPropNum(0);
        Data().SetMagicPropNum(0);
        PlayerInfoData::instance().SetMaxStep(30);
        Offer(c.eventId);
        EventCounter events({UI::PQ_UI_CoinRewardPanel});
        Tap(Dialog()->m_OpenADBtn->gameObject());
        Wait(1.2f);  // after the first, each advert loads on request behind the waiting panel
        ASSERT_EQ(Showing(), "rewarded");
        // true closes the advert with its reward earned; false, used further down, closes it too
        // early.
        ads->CloseFullScreen(true);
        Wait(0.5f);
        const std::string what = "offer " + std::to_string(c.eventId);
        EXPECT_EQ(Data().UndoPropNum(), c.undo) << what;
        EXPECT_EQ(Data().HintPropNum(), c.hint) << what;
        EXPECT_EQ(Data().JokerPropNum(), c.joker) << what;
        EXPECT_EQ(Data().MagicPropNum(), c.magic) << what;
        EXPECT_EQ(PlayerInfoData::instance().MaxStep(), c.maxStep) << what;
        EXPECT_EQ(events[UI::PQ_UI_CoinRewardPanel] > 0, c.flies) << what;
        EXPECT_FALSE(Up(Dialog())) << what;
        Wait(2.0f);  // the overlay closes; the network preloads the next advert
    }
}

TEST_F(RewardsTest, AWatchedSkipAdvertMovesTheTaskGroupOnAndBringsTheTaskListBack) {
    Ready();
    // Compares with the value before and not a fixed index, so only the move itself matters. Entry
    // 1 belongs to the 75-coin group.
    const int before = StaticDataProcess::instance()._StaticJsonData.TaskListIndexArr[1];
    EventCounter events({UI::PQ_UI_ActivityPanel, UI::PQ_UI_CoinRewardPanel});
    Offer(E::PQSkipTaskEvent, 75);
    Tap(Dialog()->m_OpenADBtn->gameObject());
    Wait(0.2f);
    ads->CloseFullScreen(true);
    Wait(0.5f);
    EXPECT_NE(StaticDataProcess::instance()._StaticJsonData.TaskListIndexArr[1], before) << "the 75-coin group moved on";
    EXPECT_EQ(StaticDataProcess::instance()._StaticJsonData.TaskListIndexArr[0], 0) << "the others stay";
    // The task list comes back through its own panel event with true, and no coins fly, since
    // skipping pays nothing out.
    EXPECT_EQ(events[UI::PQ_UI_ActivityPanel], 1);
    EXPECT_TRUE(events.LastFlag(UI::PQ_UI_ActivityPanel));
    EXPECT_EQ(events[UI::PQ_UI_CoinRewardPanel], 0);
    EXPECT_FALSE(Up(Dialog()));
}

TEST_F(RewardsTest, AnAdvertClosedEarlyOrNeverLoadedGrantsNothingAndLeavesTheDialogOpen) {
    Ready();
    Data().SetUndoPropNum(0);
    Offer(E::PQAddUndoProp);
    Tap(Dialog()->m_OpenADBtn->gameObject());
    Wait(0.2f);
    ASSERT_EQ(Showing(), "rewarded");
    ads->CloseFullScreen(false);
    Wait(0.5f);
    EXPECT_EQ(Data().UndoPropNum(), 0);
    EXPECT_TRUE(Up(Dialog()));

    // No advert fills: the waiting panel gives up after its wait, nothing is granted.
    Set("fill=0");
    // The fill is switched off before this wait, so a preload during it finds no advert either and
    // the tap has to go through the waiting panel.
    Wait(2.0f);
    Tap(Dialog()->m_OpenADBtn->gameObject());
    Wait(0.2f);
    // DialogUp() is about the waiting panel, while Up(Dialog()) is about the booster dialog
    // beneath it.
    EXPECT_TRUE(DialogUp()) << "the waiting panel";
    // 0.2 s + 4.5 s after the tap the waiting panel has given up and a confirm message stands in
    // its place.
    Wait(4.5f);
    EXPECT_TRUE(ConfirmShown());
    EXPECT_EQ(Data().UndoPropNum(), 0);
    EXPECT_TRUE(Up(Dialog()));
}

TEST_F(RewardsTest, ARewardGoesOnceToTheOfferThatAskedEvenAfterTheDialogMovedOn) {
    Ready();
    Data().SetUndoPropNum(0);
    Data().SetHintPropNum(0);
    Offer(E::PQAddUndoProp);
    Tap(Dialog()->m_OpenADBtn->gameObject());
    Wait(0.2f);
    ASSERT_EQ(Showing(), "rewarded");
    // Meanwhile the dialog was closed and reopened on another offer.
    Framework::EventSystem::Broadcast(UI::PQ_UI_AdvertisPanel, false);
    Wait(0.3f);
    Offer(E::PQAddHintProp);
    // The advert asked for by the undo offer ends while the dialog shows the hint offer. The
    // reward must follow what was noted at the request, not the dialog's present fields.
    ads->CloseFullScreen(true);
    Wait(0.5f);
    EXPECT_EQ(Data().UndoPropNum(), 5);
    EXPECT_EQ(Data().HintPropNum(), 0);

    // The same request reporting twice pays once.
    Data().SetMagicPropNum(0);
    // Makes a handler straight from an offer and calls it twice: the first call takes the magic
    // count from 0 to 1, the second must leave it there.
    GoogleAdMobManager::RewardCallback handler = PQAdvertisPanel::RewardHandlerFor({PropType::Magic, true, false, 0});
    handler(eng::AdReward{});
    handler(eng::AdReward{});
    EXPECT_EQ(Data().MagicPropNum(), 1);
}

// --- closing ----------------------------------------------------------------------------

TEST_F(RewardsTest, ClosingTheMoreMovesOfferDealsAgainAndTheOthersOnlyClose) {
    for (const int eventId : {E::PQAddMoveStep, E::PQAddUndoProp, E::PQSkipTaskEvent}) {
        Offer(eventId);
        // Read after the offer is up, so only a new deal caused by the close button can change it.
        const int serial = PlayerInfoData::instance().GameSerial();
        EventCounter events({UI::PQ_UI_ActivityPanel});
        Tap(Dialog()->m_CloseBtn->gameObject());
        Wait(0.3f);
        EXPECT_FALSE(Up(Dialog())) << eventId;
        // Compares two truth values: the serial must change for the more-moves offer and must stay
        // the same for the other two.
        EXPECT_EQ(PlayerInfoData::instance().GameSerial() != serial, eventId == E::PQAddMoveStep) << eventId;
        // Closing the skip offer does not bring the task list back; only a watched advert does.
        EXPECT_EQ(events[UI::PQ_UI_ActivityPanel], 0) << eventId;
    }
}

// --- the reward overlay -----------------------------------------------------------------

TEST_F(RewardsTest, TheOverlayClosesAfterEveryCoinOrTheBoosterHasFlown) {
    struct Case {
        int rewardType;
        float closesAfter;  // seconds
    };
    // Counted in the loaded panel, so the expected time follows the layout if coins are added or
    // removed.
    const std::size_t coins = Overlay()->gameObject()->FindDescendant("coinImageParent")->childCount();
    // Coins leave 0.1 s apart, so types 0 and 2 take longer the more there are: ten coins would
    // close after 0.1 * 10 + 0.2 = 1.2 s. Type 1 flies a single booster and closes after 0.3 s
    // whatever the coin count.
    const Case cases[] = {{0, 0.1f * static_cast<float>(coins) + 0.2f}, {1, 0.3f}, {2, 0.1f * static_cast<float>(coins) + 0.2f}};
    for (const Case& c : cases) {
        PlayerInfoData::instance().rewardType = c.rewardType;
        PlayerInfoData::instance().coinEndPos = {100, 2200};
        PlayerInfoData::instance().propEndPos = {900, 200};
        EventCounter events({E::PQFreshTopTextEvent});
        Framework::EventSystem::Broadcast(UI::PQ_UI_CoinRewardPanel, true);
        // Looks 0.05 s before the closing time and, after the next wait, 0.05 s past it, which
        // pins the moment to a tenth of a second.
        Wait(c.closesAfter - 0.05f);
        EXPECT_TRUE(Up(Overlay())) << c.rewardType;
        EXPECT_EQ(events[E::PQFreshTopTextEvent], 0) << c.rewardType;
        Wait(0.1f);
        EXPECT_FALSE(Up(Overlay())) << c.rewardType;
        // The counters are refreshed once, on closing, and not for each coin that lands.
        EXPECT_EQ(events[E::PQFreshTopTextEvent], 1) << c.rewardType;
    }
}

TEST_F(RewardsTest, CoinsLandOnTheCounterOneAfterAnotherAndStartAgainFromTheirPlaces) {
    PQCoinRewardPanel* overlay = Overlay();
    PlayerInfoData::instance().rewardType = 0;
    PlayerInfoData::instance().coinEndPos = {100, 2200};
    overlay->Show();
    eng::GameObject* holder = overlay->coinImageParent.Get();
    // One remembered starting place for each coin; the checks below use the same index for both
    // lists.
    ASSERT_EQ(holder->childCount(), overlay->m_CoinPosList.size());
    ASSERT_GE(holder->childCount(), 2u);
    // At 0.15 s coin 0 has been flying since the start and coin 1 since 0.1 s, while coin 2 is not
    // due before 0.2 s.
    Wait(0.15f);
    EXPECT_EQ(overlay->flightsInAir(), 2) << "the second coin left 0.1 s after the first";
    Wait(0.1f);
    EXPECT_FALSE(holder->child(0)->activeSelf()) << "the first coin landed and went";
    EXPECT_NE(holder->child(1)->localPosition(), overlay->m_CoinPosList[1]) << "the second coin is on its way";
    // Hides and shows again in mid-flight with no frame between, so Show itself has to switch
    // landed coins on and put every coin back in its place.
    overlay->Hide();
    overlay->Show();
    EXPECT_TRUE(holder->child(0)->activeSelf()) << "the landed coin flies again";
    EXPECT_EQ(holder->child(0)->localPosition(), overlay->m_CoinPosList[0]);
    // The second coin's turn comes 0.1 s after the new start; the extra frame makes sure it has
    // begun to move.
    Wait(0.1f);
    Frames(1);
    // A loose bound on x alone: the coin has just set off, so it must still be near its place and
    // not carry on from where the earlier flight had taken it.
    EXPECT_LT(std::abs(holder->child(1)->localPosition().x - overlay->m_CoinPosList[1].x), 400.0f)
        << "the second coin set off again from its place";
}

TEST(CoinFlightTest, TheCurveRunsThroughTwentyOnePointsFromStartToTargetBendingToItsSide) {
    // Twenty-one points have indices 0 to 20, so path[10] is the curve at one half. In x that is
    // 0.25 * 0 + 0.5 * 55 + 0.25 * 100 = 52.5, and in y 0.5 * 5 = 2.5.
    const CoinFlight::Path path = CoinFlight::CreatePath({0, 0}, CoinFlight::ControlPoint({0, 0}, {100, 0}, 5), {100, 0});
    EXPECT_EQ(path.front(), eng::Vec2(0, 0));
    EXPECT_EQ(path.back(), eng::Vec2(100, 0));
    // Halfway: a quarter of the start, half the control point (55, 5), a quarter of the target.
    EXPECT_FLOAT_EQ(path[10].x, 52.5f);
    EXPECT_FLOAT_EQ(path[10].y, 2.5f);
    // The last argument's sign chooses the side: -5 mirrors the bend, and the halfway y becomes
    // -2.5.
    const CoinFlight::Path other = CoinFlight::CreatePath({0, 0}, CoinFlight::ControlPoint({0, 0}, {100, 0}, -5), {100, 0});
    EXPECT_FLOAT_EQ(other[10].y, -2.5f);

    CoinFlight flight(path, 0.2f);
    // Half the time gives about half the distance and not the middle point of the list: path[10]
    // at x = 52.5 would miss the 1.5 tolerance around 50.
    const eng::Vec2 midway = flight.Advance(0.1f);
    EXPECT_NEAR(midway.x, 50.0f, 1.5f);
    EXPECT_FALSE(flight.arrived());
    // The second 0.1 s completes the 0.2 s flight, and the result must equal the target exactly,
    // with no rounding left over.
    EXPECT_EQ(flight.Advance(0.1f), path.back());
    EXPECT_TRUE(flight.arrived());
}

// --- the shop ---------------------------------------------------------------------------

TEST_F(RewardsTest, TheShopShowsBalanceAndJokersAndFollowsRewardsAndClosesOverTheDialog) {
    // 40 coins are below the booster's price, so the buy button leads to the shop and leaves the
    // dialog open beneath it.
    Data().SetPQCoins(40);
    Data().SetJokerPropNum(2);
    Offer(E::PQAddJokerProp);
    Tap(Dialog()->m_BuyPropBtn->gameObject());
    Wait(0.3f);
    ASSERT_TRUE(Up(Shop()));
    EXPECT_EQ(Shop()->m_CoinNumText->text(), "40");
    EXPECT_EQ(Shop()->m_JokerNumText->text(), "2");
    Data().SetJokerPropNum(3);
    // The open shop is refreshed by the same event the overlay sends on closing, so a reward shows
    // without opening the shop again.
    Framework::EventSystem::Broadcast(E::PQFreshTopTextEvent);
    EXPECT_EQ(Shop()->m_JokerNumText->text(), "3");
    Tap(Shop()->m_ShopCloseBtn->gameObject());
    Wait(0.3f);
    EXPECT_FALSE(Up(Shop()));
    EXPECT_TRUE(Up(Dialog())) << "back to the dialog beneath";
}

}  // namespace
