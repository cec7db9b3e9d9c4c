// The advert unit table: the game's own table is usable, and a bad one turns adverts
// off with one error while the game goes on.
#include <gtest/gtest.h>

#include "tests/ads/AdsWorld.h"

namespace {

using adstest::AdsWorld;

// The five identifiers differ in their last ten digits, so a value read into the wrong field can
// be told apart.
const char* const kGoodTable = R"({
  "bannerId": "ca-app-pub-1234567890123456/1111111111",
  "intersFeatureId": "ca-app-pub-1234567890123456/2222222222",
  "intersFeaturEnterId": "ca-app-pub-1234567890123456/3333333333",
  "rewardVideoId": "ca-app-pub-1234567890123456/4444444444",
  "openingId": "ca-app-pub-1234567890123456/5555555555"})";

// Replaces the value together with its quotes, so the argument is raw JSON: "12" puts a number in
// the table, and an empty text has to be passed as two escaped quotes.
std::string WithBanner(const std::string& value) {
    std::string table = kGoodTable;
    const std::string good = "\"ca-app-pub-1234567890123456/1111111111\"";
    table.replace(table.find(good), good.size(), value);
    return table;
}

TEST(AdUnitConfigTest, ReadsFiveUnitIdentifiersAndRefusesAnyBadOne) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // empty: usable
    };
    // Each WithBanner case spoils one field and leaves the other four good, so the error has to
    // name bannerId. The blank case still has ten characters after the slash, nine digits and a
    // blank, so a check of length alone would let it through.
    const Case cases[] = {
        {"a good table", kGoodTable, ""},
        {"an empty identifier", WithBanner("\"\""), "bannerId"},
        {"a malformed identifier", WithBanner("\"ca-app-pub-123/1\""), "bannerId"},
        {"a blank in it", WithBanner("\"ca-app-pub-1234567890123456/111111111 \""), "bannerId"},
        {"not text", WithBanner("12"), "bannerId"},
        {"a key missing", R"({"bannerId": "ca-app-pub-1234567890123456/1111111111"})", "intersFeatureId"},
        {"not JSON", "{broken", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<AdUnitConfig> config = AdUnitConfig::Parse(c.text, error);
        EXPECT_EQ(config.has_value(), std::string(c.reason).empty());
        if (config) {
            EXPECT_EQ(config->openingId, "ca-app-pub-1234567890123456/5555555555");
        } else {
            // The reason is looked for as a part of the message, so the wording around the key may
            // change freely.
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(AdUnitConfigTest, TheGamesOwnTableIsUsable) {
    eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
    std::string error;
    EXPECT_TRUE(AdUnitConfig::Load(error).has_value()) << error;
}

class BadUnitTableTest : public AdsWorld {};

TEST_F(BadUnitTableTest, TurnsAdvertsOffWithOneErrorAndTheGameGoesOn) {
    test_support::TempFolder overlay("adunits");
    overlay.Write("Config/pq_admob.json", WithBanner("\"\""));
    // The overlay is listed first so that its table is taken instead of the game's own, while the
    // default root still serves the rest of the content.
    eng::Resources::SetRoots({overlay.root(), eng::Resources::DefaultRoot()});
    eng::Log::ClearRecent();
    Network();
    Manager().Init(nullptr);
    Wait(2.0f);
    int errors = 0;
    // The log was cleared before start-up, so this counts the errors of Init and the two seconds
    // after it, whatever their source.
    for (const eng::LogLine& line : eng::Log::Recent(200)) errors += line.level == eng::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Manager().advertsOff());
    EXPECT_EQ(State()["consent"]["updates"], 0) << "nothing is asked of the network";
    EXPECT_EQ(Loads("banner"), 0);
}

}  // namespace
