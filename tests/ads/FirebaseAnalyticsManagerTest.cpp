// Analytics start-up: the dependency check, consent from the player's answer, and
// events sent through the service.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/ads/AdsWorld.h"

namespace {

using adstest::AdsWorld;

class AnalyticsTest : public AdsWorld {
protected:
    // The event file holds one JSON value per line. Without a file the stream does not open and
    // the list is empty; a malformed line makes parse throw, which fails the test.
    std::vector<nlohmann::json> Recorded() const {
        std::vector<nlohmann::json> lines;
        std::ifstream file(analytics->eventFile());
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    FirebaseAnalyticsManager& Analytics() { return *FirebaseAnalyticsManager::Instance(); }
};

TEST_F(AnalyticsTest, ConsentWaitsForBothTheCheckAndThePlayersAnswer) {
    for (const bool answerFirst : {true, false}) {
        SCOPED_TRACE(answerFirst ? "answer before the check" : "check before the answer");
        // Both orders run in one test, so each round builds its own world and tears it down at the
        // end.
        ResetWorld();
        SetUp();
        if (answerFirst) Analytics().OnAdConsent(true);
        Analytics().Init();
        EXPECT_FALSE(analytics->collectionEnabled()) << "the check answers on a later frame";
        Frames(2);
        // With the answer already given, the finished check alone turns collection on; in the
        // other round it stays off until the answer comes.
        EXPECT_EQ(analytics->collectionEnabled(), answerFirst);
        if (!answerFirst) Analytics().OnAdConsent(true);
        EXPECT_TRUE(analytics->collectionEnabled());
        for (auto kind : {eng::AnalyticsConsentType::AdStorage, eng::AnalyticsConsentType::AnalyticsStorage,
                          eng::AnalyticsConsentType::AdUserData, eng::AnalyticsConsentType::AdPersonalization}) {
            EXPECT_EQ(analytics->consent(kind), eng::AnalyticsConsentStatus::Granted);
        }
        TearDown();
    }
    // The last round ended in TearDown, so the world is built once more for the TearDown that
    // gtest itself runs.
    SetUp();
}

TEST_F(AnalyticsTest, AFailedDependencyCheckLeavesAnalyticsOff) {
    // The status has to be in place before Init, which starts the check.
    analytics->SetDependencyStatus(eng::DependencyStatus::UnavailableMissing);
    Analytics().Init();
    Analytics().OnAdConsent(true);
    Frames(2);
    EXPECT_FALSE(Analytics().ready());
    EXPECT_FALSE(analytics->collectionEnabled());
    Analytics().UploadFirebase("level_end", {{"level", 3}});
    // SetUp removes the event file, so a file found here could only come from this test.
    EXPECT_FALSE(std::filesystem::exists(analytics->eventFile()));
    bool reported = false;
    for (const eng::LogLine& line : eng::Log::Recent(50)) {
        reported |= line.level == eng::LogLevel::Error && line.text.find("unavailable (missing)") != std::string::npos;
    }
    EXPECT_TRUE(reported) << "the dependency status is named";
}

TEST_F(AnalyticsTest, UploadSendsEachEntryAsATextParameterInMapOrder) {
    Analytics().Init();
    Analytics().OnAdConsent(true);
    Frames(2);
    // A number, a text and a bool go in, and all three are expected back as text: 3 becomes "3"
    // and true becomes "true".
    Analytics().UploadFirebase("level_end", {{"level", 3}, {"mode", "draw3"}, {"won", true}});
    const std::vector<nlohmann::json> lines = Recorded();
    ASSERT_FALSE(lines.empty());
    // Comparing the last line alone keeps the test independent of events written earlier, during
    // start-up.
    const nlohmann::json& last = lines.back();
    EXPECT_EQ(last["name"], "level_end");
    EXPECT_EQ(last["params"], (nlohmann::json{{"level", "3"}, {"mode", "draw3"}, {"won", "true"}}));
}

}  // namespace
