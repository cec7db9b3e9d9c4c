// The rating prompt: its stars, the rate button, the store link and the in-app review.
#include <memory>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedStoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/home/PQUIPanel.h"
#include "screens/rate/PQRatePanel.h"
#include "tests/screens/ScreenFixture.h"

namespace screentest {
namespace {

using Framework::EventSystem;
using E = PQUIEventDefine;

// Opens the rating prompt the way the game does, by its panel event through the root panel, and
// drives it by taps against a simulated store. The star tests watch scales frame by frame, while
// the others check the two ways a rating is recorded: the rate button with many stars, which opens
// the store page, and the in-app review, which records it once the store's dialog is answered. The
// store must be installed before the prompt opens, and prompt must be fetched again through Open
// after it has been hidden.
class RateTest : public ScreenFixture {
public:
    void SetUp() override {
        ScreenFixture::SetUp();
        store = std::make_shared<eng::SimulatedStoreService>("org.test.klondike");
        eng::Services::SetStore(store);
        root = LoadScreen<PQUIPanel>("Prefabs/UI/PQUIPanel");
        ASSERT_NE(root, nullptr);
        // The root panel is initialised and shown before Open broadcasts, since it is the one that
        // brings the prompt up.
        root->UIInit();
        root->Show();
        prompt = Open();
        ASSERT_NE(prompt, nullptr);
    }
    void TearDown() override {
        // The service registry lets go of the simulated store before the fixture drops its own
        // shared pointer.
        eng::Services::Reset();
        store.reset();
        ScreenFixture::TearDown();
    }

    PQRatePanel* Open() {
        EventSystem::Broadcast(E::PQ_UI_RatePanel, true);
        Wait(0.4f);
        // Gives nullptr when the root panel's slot is empty or holds another type, which SetUp
        // turns into a failed assertion.
        return dynamic_cast<PQRatePanel*>(root->m_PQRatePanel.Get());
    }
    bool Up() const { return prompt->gameObject()->activeInHierarchy(); }
    float StarScale(int index) const { return prompt->startImgList[static_cast<std::size_t>(index)]->gameObject()->localScale().x; }
    std::vector<float> StarScales() const {
        std::vector<float> scales;
        for (int i = 0; i < PQRatePanel::kStarCount; ++i) scales.push_back(StarScale(i));
        return scales;
    }
    // Button names count from 1 while StarScale counts from 0, so Pick(5) taps m_StartBtn5 and
    // lights index 4.
    void Pick(int stars) { Tap(prompt->gameObject()->FindDescendant("m_StartBtn" + std::to_string(stars))); }
    static bool StoredRated() { return eng::PlayerPrefs::GetInt(PQGameDefine::IsRate_Key, 0) == 1; }
    // Needs the whole line to match and looks only at the 200 latest lines.
    static bool Logged(const std::string& text) {
        for (const auto& line : eng::Log::Recent(200)) {
            if (line.text == text) return true;
        }
        return false;
    }

    std::shared_ptr<eng::SimulatedStoreService> store;
    PQUIPanel* root = nullptr;
    PQRatePanel* prompt = nullptr;
};

TEST_F(RateTest, OpensWithNoStarsAWaitingRateButtonAndAPulsingHand) {
    EXPECT_EQ(StarScales(), std::vector<float>(5, 0.0f));
    EXPECT_EQ(prompt->statrtnum, 0);
    EXPECT_FALSE(prompt->m_RateBtn->interactable());
    Tap(prompt->m_RateBtn->gameObject());
    Wait(0.3f);
    EXPECT_TRUE(Up()) << "the rate button waits for a star";

    eng::GameObject* hand = prompt->handImg->gameObject();
    EXPECT_TRUE(hand->activeInHierarchy());
    // The starting values are the wrong way round on purpose, so the sampled frames set both ends
    // of the pulse.
    float smallest = 2.0f, largest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        smallest = std::min(smallest, hand->localScale().x);
        largest = std::max(largest, hand->localScale().x);
    }
    EXPECT_NEAR(smallest, 1.0f, 0.01f);
    EXPECT_NEAR(largest, PQRatePanel::kHandScale, 0.01f);

    Pick(1);
    EXPECT_FALSE(hand->activeSelf()) << "the hand goes once a star is picked";
    EXPECT_TRUE(prompt->m_RateBtn->interactable());
}

TEST_F(RateTest, StarsLightOneAfterAnotherAndFewerTurnTheRestOffAtOnce) {
    Pick(5);
    // Tap takes two frames: the first star has begun, the last still waits its turn.
    EXPECT_GT(StarScale(0), 0.0f);
    EXPECT_FLOAT_EQ(StarScale(4), 0.0f);
    // A few frames in, star one is full while star four is not: the stars start in turn and not
    // together.
    Frames(2);
    EXPECT_FLOAT_EQ(StarScale(0), 1.0f);
    EXPECT_LT(StarScale(3), 1.0f);
    Wait(0.3f);
    EXPECT_EQ(StarScales(), std::vector<float>(5, 1.0f));

    // Calls OnStar directly because a tap takes two frames, and the stars must be seen going off
    // before any frame has run.
    prompt->OnStar(2);
    EXPECT_EQ(StarScales(), (std::vector<float>{1, 1, 0, 0, 0})) << "three to five off at once";
    // Watches every frame and not just the end, since a replayed animation would dip and come back
    // to 1 unseen.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(StarScale(0), 1.0f) << "star one is not animated again";
        EXPECT_FLOAT_EQ(StarScale(1), 1.0f) << "star two is not animated again";
    }
    EXPECT_EQ(prompt->statrtnum, 2);

    prompt->OnStar(4);
    // Going from two stars to four leaves star two at full scale and starts star three from 0;
    // star five stays off.
    EXPECT_FLOAT_EQ(StarScale(1), 1.0f);
    EXPECT_FLOAT_EQ(StarScale(2), 0.0f) << "a newly lit star grows from nothing";
    Wait(0.3f);
    EXPECT_EQ(StarScales(), (std::vector<float>{1, 1, 1, 1, 0}));
}

TEST_F(RateTest, FewStarsOnlyCloseAndStoreNothing) {
    Pick(3);
    Tap(prompt->m_RateBtn->gameObject());
    Wait(0.3f);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(PQLocalDataManager::instance().PQIsRate());
    // Looks for the key itself, as a stored 0 would read the same as no entry at all.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(PQGameDefine::IsRate_Key));
    EXPECT_TRUE(store->openedUrls().empty());
}

TEST_F(RateTest, ManyStarsOpenTheStorePageAndMarkTheGameRated) {
    Pick(5);
    Wait(0.3f);
    Tap(prompt->m_RateBtn->gameObject());
    Wait(0.3f);
    EXPECT_FALSE(Up());
    // The package name in the address is the one the simulated store was created with in SetUp.
    EXPECT_EQ(store->openedUrls(), std::vector<std::string>{"market://details?id=org.test.klondike"});
    EXPECT_TRUE(PQLocalDataManager::instance().PQIsRate());
    EXPECT_TRUE(StoredRated());
}

TEST_F(RateTest, HidingResetsTheStarsForTheNextShowing) {
    Pick(4);
    Wait(0.3f);
    prompt->Hide();
    Wait(0.3f);
    prompt = Open();
    EXPECT_EQ(prompt->statrtnum, 0);
    EXPECT_EQ(StarScales(), std::vector<float>(5, 0.0f));
    EXPECT_FALSE(prompt->m_RateBtn->interactable());
    EXPECT_TRUE(prompt->handImg->gameObject()->activeSelf());
}

TEST_F(RateTest, LaterAndTheBackKeyCloseWithoutRating) {
    const struct {
        const char* how;
        // The fixture is passed in so that the lambda reads prompt when it runs, after the loop
        // has opened it again.
        std::function<void(RateTest&)> close;
    } cases[] = {
        {"later", [](RateTest& t) { Tap(t.prompt->m_LaterBtn->gameObject()); }},
        {"back key", [](RateTest&) { PressBackKey(); }},
    };
    for (const auto& c : cases) {
        prompt = Open();
        // Five stars are picked before closing, which shows that the choice alone records nothing
        // without the rate button.
        Pick(5);
        c.close(*this);
        Wait(0.3f);
        EXPECT_FALSE(Up()) << c.how;
        // The exit panel may never have been loaded, so an empty slot passes as not shown. The
        // back key must be used up by the prompt and not reach the menu beneath.
        const Framework::BaseUI* exit = root->m_PQExitPanel.Get();
        EXPECT_FALSE(exit && exit->gameObject()->activeInHierarchy()) << c.how << ": it closed the prompt, nothing more";
        EXPECT_FALSE(PQLocalDataManager::instance().PQIsRate()) << c.how;
    }
}

TEST_F(RateTest, ReviewFlowMarksTheGameRatedWhenItFinishes) {
    Tap(prompt->gameObject()->FindDescendant(PQRatePanel::kReviewControlName));
    EXPECT_TRUE(prompt->ReviewRunning());
    // The request and the launch take some frames before the store's dialog is up.
    Frames(3);
    ASSERT_TRUE(store->reviewDialogShowing());
    EXPECT_TRUE(Up()) << "the prompt waits for the store";
    EXPECT_FALSE(PQLocalDataManager::instance().PQIsRate());
    ASSERT_TRUE(store->AnswerReview(0));  // the store does not say whether the player rated
    Frames(3);
    Wait(0.3f);
    EXPECT_FALSE(prompt->ReviewRunning());
    EXPECT_TRUE(PQLocalDataManager::instance().PQIsRate());
    EXPECT_TRUE(StoredRated());
    EXPECT_FALSE(Up());
}

TEST_F(RateTest, AFailedReviewRequestIsLoggedAndChangesNothing) {
    // Makes the store's next request fail; the second OpenReview below therefore meets a working
    // store again.
    store->HandleDriverCommand("failnext");
    prompt->OpenReview();
    Wait(0.3f);
    EXPECT_TRUE(Logged("requestFlowOperation:-1"));
    EXPECT_FALSE(store->reviewDialogShowing());
    // The failed run must end fully, because a run still marked as going could block the later
    // try.
    EXPECT_FALSE(prompt->ReviewRunning());
    EXPECT_FALSE(PQLocalDataManager::instance().PQIsRate());
    EXPECT_TRUE(Up());

    prompt->OpenReview();  // a later try goes through
    Frames(3);
    EXPECT_TRUE(store->reviewDialogShowing());
}

TEST_F(RateTest, AReviewOutlivedByThePromptIsDropped) {
    prompt->OpenReview();
    Frames(3);
    ASSERT_TRUE(store->reviewDialogShowing());
    // Closes the prompt while the store's dialog is still open, so the answer below arrives with
    // nobody waiting for it.
    Tap(prompt->m_LaterBtn->gameObject());
    Wait(0.3f);
    ASSERT_FALSE(Up());
    store->AnswerReview(5);
    Frames(3);
    EXPECT_FALSE(PQLocalDataManager::instance().PQIsRate()) << "the routine stopped with the prompt";
}

}  // namespace
}  // namespace screentest
