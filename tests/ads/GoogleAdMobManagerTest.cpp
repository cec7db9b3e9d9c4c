// The ad manager driven through the simulated network on the virtual clock: consent,
// the start-up preloads, the banner, interstitial pacing, the rewarded wait, app-open
// adverts on a return from the background and failed shows. Each test looks at what
// the network shows and counts, what a screen's callback gets and which events go out.
#include <gtest/gtest.h>

#include "tests/ads/AdsWorld.h"

namespace {

using adstest::AdsWorld;
using adstest::RewardLog;
using screentest::EventCounter;
using E = PQEventDefine;
using UI = PQUIEventDefine;

class AdManagerTest : public AdsWorld {
protected:
    // Finds the text anywhere in the last 2000 lines, old ones included. A test that waits for a
    // new occurrence of a repeated message has to clear the log first.
    static bool Logged(const std::string& text) {
        for (const eng::LogLine& line : eng::Log::Recent(2000)) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// --- consent and start-up -------------------------------------------------------------

TEST_F(AdManagerTest, ConsentDecidesWhetherAdvertsAndAnalyticsRun) {
    struct Case {
        const char* name;
        const char* spec;
        int answer;  // 0: no form to answer, 1: accept, -1: decline
        bool adverts;
        bool analytics;
    };
    // Adverts and analytics part ways in one row: when the consent update fails, adverts still run
    // but analytics stays denied.
    const Case cases[] = {
        {"required, accepted", "consent=required", 1, true, true},
        {"required, declined", "consent=required", -1, false, false},
        {"the consent update fails", "consent=error", 0, true, false},
        {"not required", "consent=notrequired", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        SetUp();
        Network(c.spec);
        FirebaseAnalyticsManager::Instance()->Init();
        Manager().Init(nullptr);
        Wait(0.1f);
        if (c.answer != 0) {
            // The form has to be up before it can be answered, and the load count is read while it
            // is still open.
            EXPECT_TRUE(ads->consentFormShowing());
            EXPECT_EQ(Loads("banner"), 0) << "nothing loads before the answer";
            ads->AnswerConsent(c.answer > 0);
        }
        Wait(1.0f);
        const int preloads = c.adverts ? 1 : 0;
        EXPECT_EQ(State()["initialized"], c.adverts);
        // Each kind is preloaded exactly once when adverts run, and not at all otherwise.
        for (const char* kind : {"banner", "interstitial", "rewarded", "appOpen"}) EXPECT_EQ(Loads(kind), preloads) << kind;
        EXPECT_EQ(Manager().advertsOff(), !c.adverts);
        EXPECT_EQ(analytics->collectionEnabled(), c.analytics);
        EXPECT_EQ(analytics->consent(eng::AnalyticsConsentType::AnalyticsStorage),
                  c.analytics ? eng::AnalyticsConsentStatus::Granted : eng::AnalyticsConsentStatus::Denied);
        // The event goes straight to the service, past the analytics manager, so this shows that
        // the service itself holds events back without consent.
        eng::Services::Analytics().LogEvent("level_end");
        EXPECT_EQ(std::filesystem::exists(analytics->eventFile()), c.analytics) << "nothing is written without consent";
        TearDown();
    }
    SetUp();
}

TEST_F(AdManagerTest, WithoutConsentTheGameGoesOnAndEveryRequestIsQuiet) {
    Network("consent=required");
    Manager().Init(nullptr);
    Wait(0.1f);
    ads->AnswerConsent(false);
    Wait(1.0f);
    // Counting starts after the refusal, so only the effects of the requests below are seen.
    EventCounter events({UI::PQ_UI_AdLoadingPanel, E::PQAdLoadingInitEvent, E::PQADMobe_LoadFailed});
    RewardLog rewards;

    Manager().ShowBannerView(true);
    Manager().ShowIntersFeatureView();
    // True tells the caller not to try an interstitial instead, although no advert is shown.
    EXPECT_TRUE(Manager().ShowOpeningView()) << "nothing to fall back to";
    Manager().ShowRewardVideoView(rewards.Callback());
    // Longer than the four seconds a rewarded wait may last, so the dialog has reached its final
    // text by the checks below.
    Wait(5.0f);

    for (const char* kind : {"banner", "interstitial", "rewarded", "appOpen"}) EXPECT_EQ(Loads(kind), 0) << kind;
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(events[E::PQADMobe_LoadFailed], 1);
    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(DialogText(), PQAdLoadingPanel::kNoVideoText);
    EXPECT_TRUE(ConfirmShown());
    EXPECT_EQ(rewards.count, 0);
    EXPECT_NE(GoogleAdMobManager::Existing(), nullptr) << "the game still runs";
}

TEST_F(AdManagerTest, RequestsBeforeTheNetworkIsReadyDoNothing) {
    // The requests come 1 s after Init and the last checks at 2 s, well inside the 5 s the network
    // needs. Unlike after a refused consent, a rewarded request here does not even open the
    // waiting dialog.
    Network("init=5");
    Manager().Init(nullptr);
    EventCounter events({UI::PQ_UI_AdLoadingPanel, E::PQAdLoadingInitEvent});
    RewardLog rewards;
    Wait(1.0f);
    EXPECT_TRUE(Manager().ShowOpeningView());
    Manager().ShowIntersFeatureView();
    Manager().ShowBannerView(true);
    Manager().ShowRewardVideoView(rewards.Callback());
    Wait(1.0f);
    EXPECT_EQ(events[UI::PQ_UI_AdLoadingPanel], 0);
    EXPECT_EQ(events[E::PQAdLoadingInitEvent], 0);
    for (const char* kind : {"banner", "interstitial", "rewarded", "appOpen"}) EXPECT_EQ(Loads(kind), 0) << kind;
}

TEST_F(AdManagerTest, InitRunsOnceAndCallsEveryLaterCallbackAtOnce) {
    Network();
    int calls = 0;
    Manager().Init([&] { ++calls; });
    Wait(0.1f);
    EXPECT_EQ(calls, 1) << "the callback does not wait for the network";
    Manager().Init([&] { ++calls; });
    // No frame runs between this check and the second Init, so the callback must have been called
    // inside Init.
    EXPECT_EQ(calls, 2);
    Wait(1.0f);
    EXPECT_EQ(State()["consent"]["updates"], 1);
}

// --- the start-up advert --------------------------------------------------------------

TEST_F(AdManagerTest, TheStartUpInterstitialShowsOnlyOverTheLoadingScreen) {
    for (const bool loading : {true, false}) {
        SCOPED_TRACE(loading ? "loading screen up" : "loading screen gone");
        ResetWorld();
        SetUp();
        // Set before the manager starts, so the whole start-up sees the same state.
        Info().isInLoadingPanel = loading;
        Ready();
        Manager().ShowIntersFeatureView();
        Wait(0.1f);
        // The start-up advert has a unit of its own, so the identifier tells it apart from a
        // regular interstitial.
        EXPECT_EQ(ShowingUnit(), loading ? Manager().intersFeaturEnterId : "");
        if (loading) ads->CloseFullScreen(true);
        Wait(1.0f);
        // The start-up request stays out of the pacing count, whether or not it showed an advert.
        EXPECT_EQ(Info().welcomeAdCount, 0);
        EXPECT_EQ(State()["units"][Manager().intersFeatureId]["loaded"], 1) << "a regular one loads next";
        TearDown();
    }
    SetUp();
}

TEST_F(AdManagerTest, StartUpOffersTheAppOpenAdvertAndFallsBackToAnInterstitial) {
    // What the game manager does 3 s after start-up.
    const auto offer = [this] {
        if (!Manager().ShowOpeningView()) Manager().ShowIntersFeatureView();
    };
    // The interstitial offered at start-up needs the loading screen to be up, so the fallback at
    // the end depends on this flag.
    Info().isInLoadingPanel = true;
    Ready();
    offer();
    Wait(0.1f);
    EXPECT_EQ(Showing(), "appOpen");
    ads->CloseFullScreen(true);
    Wait(0.1f);
    // No load succeeds from here on. The interstitial preloaded in Ready is still held, which is
    // why the fallback has something to show.
    Set("fill=0");
    Wait(5.0f);  // the next app-open load gives up
    offer();
    Wait(0.1f);
    EXPECT_EQ(ShowingUnit(), Manager().intersFeaturEnterId);
}

// --- the banner ---------------------------------------------------------------------------

TEST_F(AdManagerTest, TheMenusShowACollapsibleBannerAndAGameAPlainOne) {
    Ready();
    EXPECT_TRUE(BannerShowing());
    EXPECT_TRUE(Banner()["collapsible"]);

    // Already loaded: a game keeps the collapsible banner hidden.
    PQGameManager::instance()->currentState = GameState::GamePlay;
    Manager().ShowBannerView(false);
    Wait(0.1f);
    EXPECT_FALSE(BannerShowing());

    // Loading while a game starts: it makes way for a plain banner one frame after it loads.
    PQGameManager::instance()->currentState = GameState::None;
    // Hiding first and then asking for a collapsible banner starts a new load, and the game state
    // changes while that load is under way.
    Manager().HideBannerView();
    Manager().ShowBannerView(true);
    PQGameManager::instance()->currentState = GameState::GamePlay;
    // Read after the request, so the collapsible load is already in the number and the plain
    // banner is the one added later.
    const int loads = Loads("banner");
    // The start-up banner may have logged the same message, which would end the loop below at
    // once.
    eng::Log::ClearRecent();
    // Steps single frames and stops in the one that logs the load, because the replacement is
    // expected exactly one frame later and a longer wait would run past it. The limit of 120
    // frames keeps a load that never comes from hanging the test.
    for (int i = 0; i < 120 && !Logged("collapsible banner loaded"); ++i) Frames(1);
    // The collapsible banner came and went in that frame.
    EXPECT_FALSE(BannerShowing());
    EXPECT_EQ(Loads("banner"), loads);
    Frames(1);
    EXPECT_EQ(Loads("banner"), loads + 1);
    Wait(1.0f);
    EXPECT_TRUE(BannerShowing());
    EXPECT_FALSE(Banner()["collapsible"]);
}

TEST_F(AdManagerTest, HidingDuringALoadLeavesTheDecisionToTheLoad) {
    Info().isInLoadingPanel = true;
    Ready("latency=2");
    Wait(0.5f);  // the start-up banner is on its way
    // The preload starts about 0.2 s after Init, so with a latency of 2 s it lands near 2.2 s.
    // This call comes at 2.0 s, just before it.
    Manager().HideBannerView();
    Wait(2.0f);
    EXPECT_EQ(Banner()["loaded"], 1) << "the load went on";
    EXPECT_FALSE(BannerShowing()) << "hidden over the loading screen";
    Info().isInLoadingPanel = false;
    Manager().ShowBannerView(true);
    // One frame is enough because the banner is already loaded and only has to be shown.
    Frames(1);
    EXPECT_TRUE(BannerShowing());
}

TEST_F(AdManagerTest, AFailingNetworkIsTriedWithinBounds) {
    Ready("fill=0");

    // The banner tries again every 1.5 s, 22 times in all, then waits for the next call.
    // Ready at 1.5 s: the first banner failed at 0.7 s, so the next try is due at 2.2 s.
    Wait(0.5f);
    // The clock is at 2.0 s, just short of the second try; the next check, at 2.3 s, is just past
    // it.
    EXPECT_EQ(Loads("banner"), 1);
    Wait(0.3f);
    EXPECT_EQ(Loads("banner"), 2);
    // A retry costs the 1.5 s pause and about 0.5 s of loading, so the 21 retries take about 42 s
    // and the whole cycle fits.
    Wait(60.0f);
    // Full-screen kinds try five times in a row; a background rewarded load once.
    EXPECT_EQ(Loads("interstitial"), 5);
    EXPECT_EQ(Loads("appOpen"), 5);
    EXPECT_EQ(Loads("rewarded"), 1);
    EXPECT_EQ(Loads("banner"), 22);
    EXPECT_TRUE(Logged("Banner view failed to load error 20 count"));
    // The next cycle starts from a count of 0 rather than none, and still makes 22.
    Manager().ShowBannerView(true);
    Wait(0.1f);
    EXPECT_EQ(Loads("banner"), 23);
    Wait(60.0f);
    // The first cycle's 22 loads and 22 more.
    EXPECT_EQ(Loads("banner"), 44);
}

TEST_F(AdManagerTest, TheBannerMakesWayForAnAppOpenAdvertAndComesBack) {
    for (const bool showFails : {false, true}) {
        SCOPED_TRACE(showFails ? "the advert fails to show" : "the advert is closed");
        ResetWorld();
        SetUp();
        Ready();
        ASSERT_TRUE(BannerShowing());
        // Has to be set before the request, since it applies to the next show.
        if (showFails) ads->FailNextShow();
        // True in both rounds: the result says that the advert was taken up, not that it reached
        // the screen.
        EXPECT_TRUE(Manager().ShowOpeningView());
        Wait(0.1f);
        EXPECT_FALSE(BannerShowing());
        if (!showFails) {
            Manager().ShowBannerView(true);  // the main panel shows meanwhile
            Wait(1.0f);
            EXPECT_FALSE(BannerShowing()) << "hidden under the advert";
            ads->CloseFullScreen(true);
        }
        // In the failing round nobody asks for the banner again, so the manager has to bring it
        // back by itself.
        Wait(1.0f);
        EXPECT_TRUE(BannerShowing());
        EXPECT_FALSE(Manager().openAdFlag);
        TearDown();
    }
    SetUp();
}

// --- interstitial pacing ----------------------------------------------------------------

TEST_F(AdManagerTest, EverySecondRequestThatFindsAnAdvertShowsIt) {
    Ready();
    Manager().ShowIntersFeatureView();  // the start-up request
    Wait(1.0f);
    struct Step {
        bool waitForLoad;
        bool shows;
    };
    // Of the counted requests the 1st, 3rd and 5th show an advert. The step without a wait follows
    // directly on a closed advert, before its successor can have loaded.
    const Step steps[] = {
        {true, true},   // 1st counted request
        {false, false}, // nothing loaded yet: only a load, not counted
        {true, false},  // 2nd
        {true, true},   // 3rd
        {true, false},  // 4th
        {true, true},   // 5th
        {true, false},  // 6th
    };
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        if (s.waitForLoad) Wait(1.0f);
        // Compared before and after each step, so the start-up request and earlier steps do not
        // matter.
        const int shows = Shows("interstitial");
        Manager().ShowIntersFeatureView();
        Wait(0.1f);
        EXPECT_EQ(Shows("interstitial"), shows + (s.shows ? 1 : 0));
        if (s.shows) {
            EXPECT_EQ(ShowingUnit(), Manager().intersFeatureId);
            ads->CloseFullScreen(true);
        }
    }
    // Seven steps less the one that found nothing loaded.
    EXPECT_EQ(Info().welcomeAdCount, 6);
}

// --- rewarded adverts -------------------------------------------------------------------

TEST_F(AdManagerTest, ALoadedRewardedAdvertPaysTheAskingScreen) {
    Ready();
    EventCounter events({UI::PQ_UI_AdLoadingPanel});
    RewardLog rewards;
    Manager().ShowRewardVideoView(rewards.Callback());
    Wait(0.1f);
    EXPECT_EQ(Showing(), "rewarded");
    EXPECT_EQ(events[UI::PQ_UI_AdLoadingPanel], 0) << "no wait";
    // True closes the advert as watched to the end, which earns the reward; false, further down,
    // closes it early.
    ads->CloseFullScreen(true);
    Wait(0.1f);
    EXPECT_EQ(rewards.count, 1);

    // Closed early: nothing is granted.
    Wait(2.0f);
    Manager().ShowRewardVideoView(rewards.Callback());
    Wait(0.1f);
    ASSERT_EQ(Showing(), "rewarded");
    ads->CloseFullScreen(false);
    Wait(0.1f);
    EXPECT_EQ(rewards.count, 1);
}

// A second request while the advert is on screen (a double tap on "watch") changes
// nothing: the advert being watched still pays the screen that asked first.
TEST_F(AdManagerTest, ASecondRequestWhileARewardedAdvertIsOnScreenIsDropped) {
    Ready();
    RewardLog first;
    RewardLog second;
    Manager().ShowRewardVideoView(first.Callback());
    Wait(0.1f);
    ASSERT_EQ(Showing(), "rewarded");
    // The second callback must not replace the first while the advert is up, or the reward would
    // go to the wrong screen.
    Manager().ShowRewardVideoView(second.Callback());
    Wait(0.1f);
    EXPECT_EQ(Showing(), "rewarded");
    ads->CloseFullScreen(true);
    Wait(0.1f);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 0);

    // Once it has closed, the next request is served again.
    Wait(2.0f);
    Manager().ShowRewardVideoView(second.Callback());
    Wait(0.1f);
    EXPECT_EQ(Showing(), "rewarded");
}

TEST_F(AdManagerTest, TheWaitEndsWithTheAdvertWhenALoadArrivesInTime) {
    Ready("fill=0");  // the preload fails
    // Settings are applied over the defaults, so giving only a latency also ends the fill=0 used
    // for the preload.
    Set("latency=1");
    EventCounter events({UI::PQ_UI_AdLoadingPanel, E::PQAdLoadingInitEvent, E::PQADMobe_LoadSuccess});
    RewardLog rewards;
    Manager().ShowRewardVideoView(rewards.Callback());
    // Checked without running a frame: the dialog has to be up as soon as the request returns.
    EXPECT_EQ(events[UI::PQ_UI_AdLoadingPanel], 1);
    EXPECT_EQ(events[E::PQAdLoadingInitEvent], 1);
    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(DialogText(), PQAdLoadingPanel::kWaitingText);
    EXPECT_FALSE(ConfirmShown());
    // Just past the 1 s latency and well inside the wait of four seconds.
    Wait(1.1f);
    EXPECT_EQ(events[E::PQADMobe_LoadSuccess], 1);
    EXPECT_EQ(Showing(), "rewarded") << "the dialog had the advert shown";
    Wait(0.3f);
    EXPECT_FALSE(DialogUp());
    ads->CloseFullScreen(true);
    Wait(0.1f);
    EXPECT_EQ(rewards.count, 1) << "the reward reached the asking screen";
}

TEST_F(AdManagerTest, AWaitWithoutALoadTimesOutAfterFourSecondsAndRetriesSpaced) {
    Ready("fill=0");
    // The fill is repeated because Set starts from the defaults. With no latency each load fails
    // at once, so the number of tries depends on the spacing alone.
    Set("fill=0,latency=0");
    EventCounter events({E::PQADMobe_LoadFailed});
    RewardLog rewards;
    const int before = Loads("rewarded");
    Manager().ShowRewardVideoView(rewards.Callback());
    // This check at 3.9 s and the next at 4.1 s enclose the four-second limit.
    Wait(3.9f);
    EXPECT_EQ(events[E::PQADMobe_LoadFailed], 0);
    EXPECT_EQ(DialogText(), PQAdLoadingPanel::kWaitingText);
    Wait(0.2f);
    EXPECT_EQ(events[E::PQADMobe_LoadFailed], 1);
    EXPECT_EQ(DialogText(), PQAdLoadingPanel::kNoVideoText);
    EXPECT_TRUE(ConfirmShown());
    // A reload at most every 0.25 s, not every frame.
    const int tries = Loads("rewarded") - before;
    // Four seconds at 0.25 s apart give 16 tries, and the one at the start makes 17. The lower
    // bound leaves room for spacing stretched by frames.
    EXPECT_GE(tries, 10);
    EXPECT_LE(tries, 17);
    Wait(2.0f);
    EXPECT_EQ(Loads("rewarded") - before, tries) << "no more loads after the wait";
    EXPECT_EQ(rewards.count, 0);
}

TEST_F(AdManagerTest, ALoadAfterTheWaitIsDroppedAndTheNextRequestLoadsAfresh) {
    Ready("fill=0");
    Set("latency=6");
    EventCounter events({E::PQADMobe_LoadSuccess, E::PQADMobe_LoadFailed});
    RewardLog rewards;
    Manager().ShowRewardVideoView(rewards.Callback());
    // The wait is over at 4 s while the load needs 6 s; two more seconds bring the clock past its
    // arrival.
    Wait(4.1f);
    EXPECT_EQ(events[E::PQADMobe_LoadFailed], 1);
    Wait(2.0f);  // the load arrives, too late
    EXPECT_EQ(events[E::PQADMobe_LoadSuccess], 0);
    // The late advert is not kept for later, so the next request has to start a load of its own.
    EXPECT_EQ(State()["units"][Manager().rewardVideoId]["loaded"], 0);
    const int loads = Loads("rewarded");
    Manager().ShowRewardVideoView(rewards.Callback());
    EXPECT_EQ(Loads("rewarded"), loads + 1);
    EXPECT_EQ(DialogText(), PQAdLoadingPanel::kWaitingText);
}

TEST_F(AdManagerTest, AWaitRidesOnALoadAlreadyUnderWay) {
    Ready("fill=0,latency=3");  // the preload is still on its way
    EventCounter events({E::PQADMobe_LoadFailed});
    RewardLog rewards;
    Manager().ShowRewardVideoView(rewards.Callback());
    EXPECT_EQ(Loads("rewarded"), 1) << "no second load";
    Wait(3.0f);  // the preload fails at 3.2 s; the wait, from 1.5 s, runs to 5.5 s
    EXPECT_EQ(events[E::PQADMobe_LoadFailed], 0) << "the wait runs its full time";
    Wait(1.1f);
    EXPECT_EQ(events[E::PQADMobe_LoadFailed], 1);
    // Still the preload alone: its failure at 3.2 s brought no second load in the rest of the
    // wait.
    EXPECT_EQ(Loads("rewarded"), 1);
}

TEST_F(AdManagerTest, TheFirstRewardBringsOneBackgroundReload) {
    Ready();
    // Created after the preload has finished, so the one success counted below can only be the
    // reload.
    EventCounter events({E::PQADMobe_LoadSuccess, UI::PQ_UI_AdLoadingPanel});
    RewardLog rewards;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int loads = Loads("rewarded");
        Manager().ShowRewardVideoView(rewards.Callback());
        Wait(0.1f);
        ASSERT_EQ(Showing(), "rewarded");
        ads->CloseFullScreen(true);
        // The checks at 0.3 s and 0.7 s after closing enclose the moment of the reload. In the
        // second round neither may see one.
        Wait(0.3f);
        EXPECT_EQ(Loads("rewarded"), loads);
        Wait(0.4f);
        EXPECT_EQ(Loads("rewarded"), loads + (round == 0 ? 1 : 0));
        Wait(1.0f);
    }
    EXPECT_EQ(rewards.count, 2);
    EXPECT_EQ(events[E::PQADMobe_LoadSuccess], 1) << "the reload";
    EXPECT_EQ(events[UI::PQ_UI_AdLoadingPanel], 0) << "both were loaded when asked for";
    EXPECT_EQ(Loads("rewarded"), 2);
}

// --- app-open adverts on a return from the background ------------------------------------

TEST_F(AdManagerTest, OnlyAReturnAfterFiveWholeSecondsShowsAnAppOpenAdvert) {
    struct Case {
        float seconds;
        bool shows;
    };
    // Four and five seconds sit on either side of the limit. Ready leaves the clock at mid-second,
    // so leaving at 1.5 s and returning at 5.5 s counts as 4 whole seconds, not 5.
    for (const Case c : {Case{3, false}, Case{4, false}, Case{5, true}, Case{30, true}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s away");
        ResetWorld();
        SetUp();
        Ready();
        Background(c.seconds);
        EXPECT_EQ(Showing(), c.shows ? "appOpen" : "");
        if (c.shows) {
            // Its own pause and resume bring no second advert.
            ads->CloseFullScreen(true);
            Wait(1.0f);
            EXPECT_EQ(Showing(), "");
            EXPECT_EQ(Shows("appOpen"), 1);
        }
        TearDown();
    }
    SetUp();
}

TEST_F(AdManagerTest, NoAppOpenAdvertAfterARewardedOneNorOnTheNextReturn) {
    Ready();
    RewardLog rewards;
    Manager().ShowRewardVideoView(rewards.Callback());
    // The advert pauses the application for longer than the five-second limit, so closing it looks
    // like a return that would earn an app-open advert.
    Wait(6.0f);
    ads->CloseFullScreen(true);
    Wait(0.5f);
    EXPECT_EQ(Showing(), "");
    // Also past the limit, yet this first real return is still let go; only the one after it shows
    // an advert.
    Background(6);
    EXPECT_EQ(Showing(), "") << "the return after a full-screen advert";
    Background(6);
    EXPECT_EQ(Showing(), "appOpen") << "a plain return";
}

TEST_F(AdManagerTest, AnInterstitialThatFailsToShowSwallowsNoLaterReturn) {
    Ready();
    Manager().ShowIntersFeatureView();  // the start-up request
    Wait(1.0f);
    ads->FailNextShow();
    // The first counted request, which is one that shows, so the prepared failure is used up here.
    Manager().ShowIntersFeatureView();
    Wait(0.1f);
    EXPECT_EQ(Showing(), "");
    EXPECT_TRUE(Logged("Interstitial ad failed to open full screen content with error : "));
    // A shown full-screen advert would cost this return its app-open advert; a failed one must
    // leave no such mark behind.
    Background(6);
    EXPECT_EQ(Showing(), "appOpen");
}

}  // namespace

namespace {

TEST_F(AdManagerTest, TimestampsAreWholeSecondsOfTheEnginesClock) {
    // Moves to mid-second: the next wait ends at 0.9 s, still in the same second, and the one
    // after it at 1.1 s, in the next.
    Wait(0.5f);
    const std::int64_t start = GoogleAdMobManager::GetTimestamp();
    Wait(0.4f);
    EXPECT_EQ(GoogleAdMobManager::GetTimestamp(), start) << "truncated to the whole second";
    Wait(0.2f);
    EXPECT_EQ(GoogleAdMobManager::GetTimestamp(), start + 1);
    // A jump of the local clock has to show in full in the timestamp: 48 hours are 172800 seconds.
    eng::LocalClock::Jump(std::chrono::hours(48));
    EXPECT_EQ(GoogleAdMobManager::GetTimestamp(), start + 1 + 48 * 3600);
}

}  // namespace
