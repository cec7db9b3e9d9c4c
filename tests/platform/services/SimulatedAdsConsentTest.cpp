// Consent, initialisation and loads of the simulated advertising network.
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Random.h"
#include "tests/platform/services/AdsTestSupport.h"

namespace {

using adstest::AdsFixture;
using eng::AdError;
using eng::ConsentStatus;

class AdsConsentTest : public AdsFixture {
protected:
    // The default values mean "not answered yet", so a callback that never came can be told from
    // one that came without an error.
    struct Outcome {
        bool updateAnswered = false;
        std::optional<AdError> updateError;
        bool formAnswered = false;
        std::optional<AdError> formError;
    };
    // The game's consent sequence: update, then the form when the update worked.
    Outcome RunConsent(int frames) {
        // Shared with the callbacks, because a form still waiting can answer after this method has
        // returned. The caller gets a copy as of the last frame stepped, which a later answer does
        // not change.
        auto outcome = std::make_shared<Outcome>();
        ads->UpdateConsentInfo({}, [this, outcome](std::optional<AdError> error) {
            outcome->updateAnswered = true;
            outcome->updateError = error;
            // After a failed update the form step is skipped, so formAnswered stays false.
            if (error) return;
            ads->LoadAndShowConsentFormIfRequired([outcome](std::optional<AdError> formError) {
                outcome->formAnswered = true;
                outcome->formError = formError;
            });
        });
        Frames(frames);
        return *outcome;
    }
};

// Status and permission are separate: consent=denied reports Obtained, since the user has
// answered, yet adverts may not be requested.
TEST_F(AdsConsentTest, EachScenarioReportsItsOwnConsent) {
    struct Case {
        const char* spec;
        bool updateFails;
        ConsentStatus status;
        bool canRequestAds;
        bool formShown;
    };
    const Case cases[] = {
        {"consent=notrequired", false, ConsentStatus::NotRequired, true, false},
        {"consent=obtained", false, ConsentStatus::Obtained, true, false},
        {"consent=required", false, ConsentStatus::Required, false, true},
        {"consent=denied", false, ConsentStatus::Obtained, false, false},
        {"consent=error", true, ConsentStatus::Unknown, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        // A new network for each case, so no consent carries over from the one before.
        Make(c.spec);
        const Outcome outcome = RunConsent(10);
        EXPECT_TRUE(outcome.updateAnswered);
        EXPECT_EQ(outcome.updateError.has_value(), c.updateFails);
        EXPECT_EQ(ads->consentStatus(), c.status);
        EXPECT_EQ(ads->CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(ads->consentFormShowing(), c.formShown);
        // Without a form the form step answers at once; with one it waits.
        EXPECT_EQ(outcome.formAnswered, !c.updateFails && !c.formShown);
        EXPECT_FALSE(outcome.formError);
    }
}

TEST_F(AdsConsentTest, ARequiredFormWaitsForTheAnswerAndTheAnswerDecides) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "decline");
        Make("consent=required");
        // Counts instead of using a flag, so a form answered twice would show up.
        auto answered = std::make_shared<int>(0);
        ads->UpdateConsentInfo({}, [this, answered](std::optional<AdError>) {
            ads->LoadAndShowConsentFormIfRequired([answered](std::optional<AdError>) { ++*answered; });
        });
        // Far longer than any delay in play, to show that the form does not give up or answer by
        // itself.
        Seconds(30);
        ASSERT_TRUE(ads->consentFormShowing());
        EXPECT_EQ(*answered, 0);
        EXPECT_EQ(ads->State()["consent"]["formShowing"], true);

        const nlohmann::json reply = Command(accept ? "consent accept" : "consent decline");
        EXPECT_EQ(reply["ok"], true);
        EXPECT_EQ(*answered, 0) << "the answer arrives in a frame, not from the command";
        Frames(1);
        EXPECT_EQ(*answered, 1);
        EXPECT_FALSE(ads->consentFormShowing());
        EXPECT_EQ(ads->consentStatus(), ConsentStatus::Obtained);
        // Declining also ends in the status Obtained; only CanRequestAds tells the two answers
        // apart.
        EXPECT_EQ(ads->CanRequestAds(), accept);
        EXPECT_EQ(Command("consent accept")["ok"], false) << "no form is left to answer";
    }
}

TEST_F(AdsConsentTest, RefusedConsentMakesEveryLoadFail) {
    for (const char* spec : {"consent=denied", "consent=required"}) {
        SCOPED_TRACE(spec);
        Make(spec);
        RunConsent(5);
        // Needed for consent=required alone; with consent=denied no form is shown and there is
        // nothing to answer.
        if (ads->consentFormShowing()) Command("consent decline");
        Ready();
        std::optional<AdError> error;
        EXPECT_FALSE(LoadNow<eng::InterstitialAd>(
            [&](auto done) { ads->LoadInterstitial("inter-unit", {}, std::move(done)); }, &error));
        ASSERT_TRUE(error);
        // The network is initialised before the load, so the error must come from consent and not
        // from a missing initialisation.
        EXPECT_EQ(error->code, eng::AdErrorCode::kConsent);
    }
}

TEST_F(AdsConsentTest, InitialisationTakesTheInitTimeAndLoadsBeforeItFail) {
    // The default scenario needs no consent, so the early failure below can only be due to the
    // missing initialisation.
    Make("init=1");
    std::optional<AdError> early;
    EXPECT_FALSE(LoadNow<eng::InterstitialAd>(
        [&](auto done) { ads->LoadInterstitial("inter-unit", {}, std::move(done)); }, &early));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->code, eng::AdErrorCode::kInternal);

    const std::int64_t start = Frame();
    std::vector<std::int64_t> doneAt;
    ads->Initialize([&](const eng::InitializationStatus& status) {
        EXPECT_TRUE(status.adapterReady.at("simulated"));
        doneAt.push_back(Frame());
    });
    // A second call while the first is still pending must be answered too, on the same frame.
    ads->Initialize([&](const eng::InitializationStatus&) { doneAt.push_back(Frame()); });
    // init=1 is 60 frames, so nothing may have happened after 59 and both answers are due on the
    // next.
    Frames(59);
    EXPECT_TRUE(doneAt.empty());
    EXPECT_EQ(ads->State()["initializing"], true);
    Frames(1);
    EXPECT_EQ(doneAt, (std::vector<std::int64_t>{start + 60, start + 60}));
    EXPECT_TRUE(ads->isInitialized());

    // Once ready, a later call answers on the next frame.
    ads->Initialize([&](const eng::InitializationStatus&) { doneAt.push_back(Frame()); });
    EXPECT_EQ(doneAt.size(), 2u);
    Frames(1);
    EXPECT_EQ(doneAt.back(), start + 61);
}

TEST_F(AdsConsentTest, ALoadAnswersAfterTheLatencyOnTheFrameClock) {
    struct Case {
        const char* spec;
        int frames;
    };
    // Latency in seconds times 60 gives the frames: 0.5 by default is 30 and 2 is 120. Zero still
    // costs one frame, because an answer never comes from inside the call.
    for (const Case& c : {Case{"", 30}, Case{"latency=2", 120}, Case{"latency=0", 1}}) {
        SCOPED_TRACE(c.spec);
        Make(c.spec);
        Ready();
        const std::int64_t start = Frame();
        std::int64_t answeredAt = -1;
        ads->LoadRewarded("rewarded-unit", {}, [&](std::shared_ptr<eng::RewardedAd> ad, std::optional<AdError>) {
            EXPECT_TRUE(ad);
            answeredAt = Frame();
        });
        EXPECT_EQ(ads->State()["units"]["rewarded-unit"]["requested"], 1);
        // Steps no frame at all when the latency is 0, so the next check then shows that
        // LoadRewarded itself did not answer.
        Frames(c.frames - 1);
        EXPECT_EQ(answeredAt, -1);
        Frames(1);
        EXPECT_EQ(answeredAt, start + c.frames);
        EXPECT_EQ(ads->State()["units"]["rewarded-unit"]["requested"], 0);
    }
}

// Uses the two ends of the range, where the outcome does not depend on the random draws: all 20
// loads fail or none does.
TEST_F(AdsConsentTest, FillDecidesWhetherLoadsSucceed) {
    struct Case {
        const char* spec;
        int expectedFailures;  // of 20 loads
    };
    for (const Case& c : {Case{"fill=0", 20}, Case{"fill=1", 0}}) {
        SCOPED_TRACE(c.spec);
        Make(c.spec);
        Ready();
        int failures = 0;
        for (int i = 0; i < 20; ++i) {
            if (!LoadInterstitial()) ++failures;
        }
        EXPECT_EQ(failures, c.expectedFailures);
        // Counts belong to the network object, so they start at zero with each Make and reach
        // exactly 20.
        const nlohmann::json counts = ads->State()["counts"]["interstitial"];
        EXPECT_EQ(counts["loads"], 20);
        EXPECT_EQ(counts["loadFailures"], c.expectedFailures);
    }
    // A failed load says why.
    Make("fill=0");
    Ready();
    std::optional<AdError> error;
    LoadNow<eng::AppOpenAd>([&](auto done) { ads->LoadAppOpen("open-unit", {}, std::move(done)); }, &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, eng::AdErrorCode::kNoFill);
    EXPECT_NE(error->ToString().find("No fill."), std::string::npos);
}

TEST_F(AdsConsentTest, TheRunsSeedGivesTheSameOutcomes) {
    auto outcomes = [this](std::uint64_t seed) {
        eng::Random::Seed(seed);
        // Passing no seed lets the network seed itself from eng::Random, seeded just above. With
        // the default of 7 each run would give the same pattern and the comparison of seeds would
        // mean nothing.
        Make("fill=0.5", std::nullopt);
        Ready();
        std::string pattern;
        // One character per load, 'x' for filled and '.' for failed, so two runs are compared load
        // by load and not just by totals.
        for (int i = 0; i < 24; ++i) pattern += LoadInterstitial() ? 'x' : '.';
        return pattern;
    };
    const std::string first = outcomes(42);
    EXPECT_EQ(outcomes(42), first);
    EXPECT_NE(outcomes(43), first) << "another seed, other outcomes";
    // Both outcomes must occur; a pattern of one kind would repeat for any seed and prove nothing.
    EXPECT_NE(first.find('x'), std::string::npos);
    EXPECT_NE(first.find('.'), std::string::npos);
}

TEST_F(AdsConsentTest, EveryCallbackArrivesInsideAnEngineFrame) {
    Make("consent=required,latency=0.1");
    std::vector<bool> inFrame;
    // Notes whether the engine is inside a frame at the moment of the call. A callback run
    // directly from a request or a driver command would record false.
    auto note = [&inFrame] { inFrame.push_back(eng::Engine::Instance().inFrame()); };
    ads->UpdateConsentInfo({}, [&](std::optional<AdError>) {
        note();
        ads->LoadAndShowConsentFormIfRequired([&](std::optional<AdError>) { note(); });
    });
    Frames(3);
    // The form is up after the three frames above, and this answer releases the second consent
    // callback.
    Command("consent accept");
    Frames(2);
    ads->Initialize([&](const eng::InitializationStatus&) { note(); });
    Seconds(1);
    auto banner = ads->CreateBannerView("banner-unit", {eng::AdSize::kFullWidth, 0, true}, eng::AdPosition::Bottom);
    banner->events.onLoaded = note;
    banner->events.onImpression = note;
    banner->events.onPaid = [&](const eng::AdValue&) { note(); };
    banner->LoadAd({});
    ads->LoadRewarded("rewarded-unit", {}, [&](std::shared_ptr<eng::RewardedAd> ad, std::optional<AdError>) {
        note();
        // The handlers are set before Show so that the opening is not missed. Impression and
        // payment are left unset for this advert, which keeps them out of the total.
        ad->events.onFullScreenOpened = note;
        ad->events.onFullScreenClosed = note;
        ad->Show([&](const eng::AdReward&) { note(); });
    });
    // At latency=0.1 both loads answer after about 6 frames, so one second covers the loads and
    // the opening of the advert.
    Seconds(1);
    // Lets the advert run to its reward and close without waiting out the countdown.
    Command("watch");
    Frames(2);
    // consent x2, init, banner loaded/impression/paid, load, opened, reward, closed
    EXPECT_EQ(inFrame.size(), 10u);
    for (bool in : inFrame) EXPECT_TRUE(in);
}

}  // namespace
