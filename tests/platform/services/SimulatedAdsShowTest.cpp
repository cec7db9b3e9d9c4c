// Banners and full-screen shows of the simulated advertising network.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "tests/platform/services/AdsTestSupport.h"

namespace {

using adstest::AdsFixture;
using adstest::Record;
using eng::AdError;

// Adds a banner loader and a ready-made collapsible request to the shared ads fixture. The tests
// call Make, with or without a settings string, and then Ready before they load anything; only the
// driver command test goes without Ready.
class AdsShowTest : public AdsFixture {
protected:
    // Starts a load and runs up to 600 frames, one at a time, until either load event answers. The
    // view comes back even if the load failed or never answered. In the last case *loaded is left
    // untouched, so callers set it to false first.
    std::shared_ptr<eng::BannerView> LoadBanner(const eng::AdRequest& request, bool* loaded = nullptr) {
        auto banner = ads->CreateBannerView("banner-unit", {eng::AdSize::kFullWidth, 0, true}, eng::AdPosition::Bottom);
        bool answered = false;
        banner->events.onLoaded = [&answered, loaded] {
            answered = true;
            if (loaded) *loaded = true;
        };
        banner->events.onLoadFailed = [&answered, loaded](const AdError&) {
            answered = true;
            if (loaded) *loaded = false;
        };
        banner->LoadAd(request);
        for (int i = 0; i < 600 && !answered; ++i) Frames(1);
        // Both handlers hold a reference to the local answered. They are cleared before returning,
        // because a later load on the same view would otherwise write to a variable that no longer
        // exists.
        banner->events.onLoaded = nullptr;
        banner->events.onLoadFailed = nullptr;
        return banner;
    }
    static eng::AdRequest Collapsible() { return eng::AdRequest().AddExtra("collapsible", "bottom"); }
};

TEST_F(AdsShowTest, CollapsibleBannersNeedTheExtraAndFollowTheSetting) {
    struct Case {
        const char* spec;
        bool withExtra;
        bool collapsible;
    };
    // The second and third cases each take away one condition, the setting or the extra, and
    // either one missing is enough to give an ordinary banner.
    const Case cases[] = {
        {"collapsible=1", true, true},
        {"collapsible=0", true, false},
        {"collapsible=1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spec) + (c.withExtra ? " with the extra" : " without the extra"));
        Make(c.spec);
        Ready();
        bool loaded = false;
        auto banner = LoadBanner(c.withExtra ? Collapsible() : eng::AdRequest(), &loaded);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(banner->IsCollapsible(), c.collapsible);
        EXPECT_EQ(ads->State()["units"]["banner-unit"]["collapsible"], c.collapsible);
    }
}

TEST_F(AdsShowTest, ABannerIsSeenOnceWhileShownAndDestroyingItSilencesIt) {
    Make();
    Ready();
    auto banner = ads->CreateBannerView("banner-unit", ads->AnchoredAdaptiveBannerSize(eng::AdSize::kFullWidth),
                                        eng::AdPosition::Bottom);
    EXPECT_GT(banner->responseInfo().size(), 0u);
    std::vector<std::string> log;
    banner->events.onLoaded = [&] {
        log.push_back("loaded");
        // Hiding from inside the loaded handler has to take effect before any impression is
        // raised, which is why two seconds later the log still holds only "loaded".
        banner->Hide();  // hidden at once, as during the loading screen
    };
    banner->events.onImpression = [&] { log.push_back("impression"); };
    banner->events.onPaid = [&](const eng::AdValue& value) {
        EXPECT_GT(value.valueMicros, 0);
        log.push_back("paid");
    };
    banner->LoadAd({});
    Seconds(2);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(ads->State()["units"]["banner-unit"]["showing"], false);

    banner->Show();
    // Show raises nothing from within the call; the impression and the paid event arrive with the
    // next frame.
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "impression", "paid"}));
    // Hiding and showing the same loaded advert again is not a new impression, so the log stays at
    // three entries and the shows count at 1.
    banner->Hide();
    banner->Show();
    Frames(5);
    EXPECT_EQ(log.size(), 3u) << "one impression per loaded advert";
    EXPECT_EQ(ads->State()["counts"]["banner"]["shows"], 1);

    banner->LoadAd({});
    // No frame runs between LoadAd and Destroy, so the view goes away with its second load still
    // unanswered. The two seconds that follow give that load time to report if it were going to.
    banner->Destroy();
    Seconds(2);
    EXPECT_EQ(log.size(), 3u) << "a destroyed view raises nothing";
    EXPECT_FALSE(ads->State()["units"]["banner-unit"].value("showing", false));
}

TEST_F(AdsShowTest, ARewardedAdvertPaysOnlyWhenWatchedLongEnough) {
    struct Case {
        const char* name;
        double secondsBefore;  // on screen before the driver's command
        const char* command;
        bool paid;
    };
    // Time on screen decides about "close": 2.9 seconds plus the one extra frame below must still
    // fall short of the 3 set by rewardafter, while 3.0 has reached it. "watch" pays even from
    // zero seconds.
    const Case cases[] = {
        {"watched to the end", 0, "watch", true},
        {"closed at once", 0, "close", false},
        {"closed just before the reward", 2.9, "close", false},
        {"closed after the reward", 3.0, "close", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make("rewardafter=3");
        Ready();
        auto ad = LoadRewarded();
        ASSERT_TRUE(ad);
        std::vector<std::string> log;
        Record(*ad, log);
        ad->Show([&](const eng::AdReward& reward) {
            EXPECT_GT(reward.amount, 0);
            log.push_back("reward");
        });
        Seconds(c.secondsBefore);
        // The cases with zero seconds depend on this frame to open the advert before the command
        // reaches it.
        Frames(1);
        const nlohmann::json reply = Command(c.command);
        EXPECT_EQ(reply["ok"], true);
        EXPECT_EQ(reply["rewarded"], c.paid);
        // The reply already tells whether the reward was earned; the log is compared after one
        // more frame, when the callbacks have been delivered.
        Frames(1);
        // The order is part of the check: a reward has to arrive before "closed", so that code
        // reacting to the close already knows the outcome.
        std::vector<std::string> expected{"opened", "impression", "paid"};
        if (c.paid) expected.push_back("reward");
        expected.push_back("closed");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(ads->State()["counts"]["rewarded"]["rewards"], c.paid ? 1 : 0);
        EXPECT_FALSE(ads->fullScreenShowing());
    }
}

TEST_F(AdsShowTest, AFailedShowReportsFailedToShowAndTheNextShowWorks) {
    Make();
    Ready();
    // The failure is armed before either advert is loaded, yet it hits the first show and is used
    // up by it; loading does not consume it.
    EXPECT_EQ(Command("failshow")["ok"], true);
    auto first = LoadInterstitial();
    auto second = LoadInterstitial();
    std::vector<std::string> firstLog, secondLog;
    Record(*first, firstLog);
    Record(*second, secondLog);
    first->Show();
    // The advert is spent as soon as Show is called, before any frame has reported the failure.
    EXPECT_FALSE(first->CanShowAd());
    Frames(1);
    EXPECT_EQ(firstLog, (std::vector<std::string>{"failed"}));
    EXPECT_FALSE(ads->fullScreenShowing());

    second->Show();
    Frames(1);
    EXPECT_EQ(secondLog, (std::vector<std::string>{"opened", "impression", "paid"}));
    // Two Show calls were made, but a failed one goes to failedShows only, so each count is 1.
    const nlohmann::json counts = ads->State()["counts"]["interstitial"];
    EXPECT_EQ(counts["shows"], 1);
    EXPECT_EQ(counts["failedShows"], 1);
}

TEST_F(AdsShowTest, AnAdvertShowsOnceAndNotOverAnother) {
    Make();
    Ready();
    auto showing = LoadInterstitial();
    auto other = LoadRewarded();
    std::vector<std::string> log, otherLog;
    Record(*showing, log);
    Record(*other, otherLog);
    showing->Show();
    // No frame separates the two calls, so the first advert holds the screen from its Show call on
    // and not from its first frame. The refusal is reported through the failed event, here with a
    // null reward callback.
    other->Show(nullptr);
    Frames(1);
    EXPECT_EQ(otherLog, (std::vector<std::string>{"failed"}));
    Command("close");
    Frames(1);
    // Drops the events of the first, successful show, so that what remains can only come from the
    // second attempt.
    log.clear();
    showing->Show();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"failed"})) << "an advert is good for one show";
}

TEST_F(AdsShowTest, DestroyingAShowingAdvertSilencesItsEventsAndReward) {
    Make("rewardafter=1");
    Ready();
    auto ad = LoadRewarded();
    std::vector<std::string> log;
    Record(*ad, log);
    ad->Show([&](const eng::AdReward&) { log.push_back("reward"); });
    // Destroy follows Show within the same frame, so not even "opened" may get out. The two
    // seconds then pass the one second reward mark, and "watch" tries to earn the reward by
    // command; neither may reach the log.
    ad->Destroy();
    Seconds(2);
    Command("watch");
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ads->fullScreenShowing());
}

TEST_F(AdsShowTest, StateReportsWhatIsRequestedLoadedAndShowing) {
    Make();
    Ready();
    auto ad = LoadInterstitial("inter-unit");
    // No frame runs before the state is read, so this second load still counts as requested while
    // the first counts as loaded. Its callback ignores the answer.
    ads->LoadInterstitial("inter-unit", {}, [](std::shared_ptr<eng::InterstitialAd>, std::optional<AdError>) {});
    nlohmann::json unit = ads->State()["units"]["inter-unit"];
    EXPECT_EQ(unit["kind"], "interstitial");
    EXPECT_EQ(unit["requested"], 1);
    EXPECT_EQ(unit["loaded"], 1);
    EXPECT_EQ(unit["showing"], false);

    ad->Show();
    Frames(1);
    const nlohmann::json state = ads->State();
    EXPECT_EQ(state["units"]["inter-unit"]["showing"], true);
    EXPECT_EQ(state["units"]["inter-unit"]["loaded"], 0) << "a shown advert no longer counts as loaded";
    EXPECT_EQ(state["showing"]["kind"], "interstitial");
    EXPECT_EQ(state["showing"]["unit"], "inter-unit");
    EXPECT_EQ(state["counts"]["interstitial"]["loads"], 2);
    EXPECT_EQ(state["counts"]["interstitial"]["shows"], 1);
}

TEST_F(AdsShowTest, DriverCommandsRefuseWhatCannotBeDone) {
    Make();
    struct Case {
        const char* args;
        const char* reasonPart;
    };
    // "consent accept" is well formed and fails because no form is up, whereas "consent maybe"
    // fails on the word itself. Only a fragment of each reason is compared, so the rest of the
    // wording may change.
    const Case cases[] = {
        {"watch", "no full-screen advert"}, {"close", "no full-screen advert"},
        {"consent accept", "no consent form"}, {"consent maybe", "accept or decline"},
        {"set fill=2", "fill"}, {"set", "KEY=VALUE"}, {"dance", "unknown ads command"}, {"", "needs a command"},
    };
    for (const Case& c : cases) {
        const nlohmann::json reply = Command(c.args);
        EXPECT_EQ(reply["ok"], false) << c.args;
        // The empty default turns a reply without an error text into a failed check instead of an
        // exception.
        EXPECT_NE(reply.value("error", "").find(c.reasonPart), std::string::npos) << c.args << ": " << reply;
    }
    const nlohmann::json set = Command("set latency=3");
    EXPECT_EQ(set["ok"], true);
    EXPECT_EQ(ads->settings().latency, 3.0);
    EXPECT_EQ(Command("state")["ads"]["settings"]["latency"], 3.0);
}

// Writes the application's pause and focus callbacks into a log owned by the test. The pointer
// must be set before the first callback, since both use it unchecked.
struct PauseWatcher : eng::ComponentOf<PauseWatcher> {
    static constexpr const char* kTypeName = "PauseWatcher";
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
};

TEST_F(AdsShowTest, AFullScreenAdvertPausesTheApplicationWhileItIsUp) {
    Make();
    ads->SetPausesApplication(true);
    Ready();
    std::vector<std::string> log;
    // The watcher and the advert's handlers share one log, which lets the test check the order
    // between the two sources.
    eng::GameObject::Create("watcher")->AddComponent<PauseWatcher>()->log = &log;
    auto ad = LoadInterstitial();
    ad->events.onFullScreenOpened = [&] { log.push_back("opened"); };
    ad->events.onFullScreenClosed = [&] { log.push_back("closed"); };
    ad->Show();
    Frames(1);
    Command("close");
    Frames(1);
    // Leaving mirrors entering: blur then pause, resume then focus. The advert's own event comes
    // first on both sides, so its handlers run before the application is paused or resumed.
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "blur", "pause", "closed", "resume", "focus"}));
}

}  // namespace
