/*
 * Checks how program arguments become application options, without starting the application.
 * Screen sizes are tested directly through ParseSize, and whole command lines go through a small
 * helper that adds the program name. A result either holds options or holds none and an exit code,
 * which is 0 after a request for help and 1 after a mistake.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(CommandLineTest, ReadsScreenSizes) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Rejected rows carry zeros that are not compared. 20000x10 is well formed and still refused,
    // so there is an upper limit as well as a lower one.
    const Case cases[] = {{"1080x2340", true, 1080, 2340}, {"640X480", true, 640, 480}, {"1x1", true, 1, 1},
                          {"0x100", false, 0, 0},          {"100x", false, 0, 0},      {"x100", false, 0, 0},
                          {"100*100", false, 0, 0},        {"-5x10", false, 0, 0},     {"20000x10", false, 0, 0},
                          {"10x10x10", false, 0, 0},       {"", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(klondike::ParseSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.text;
        }
    }
}

// The parser expects the program name first, as in argv. The vector is taken by value, so the
// insertion changes only this copy.
klondike::CommandLineResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "klondike");
    return klondike::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, TakesEveryOptionOfTheDriverContract) {
    const auto result = Parse({"--headless", "--data-dir", "d", "--seed", "42", "--ads", "fill=0.5,latency=1",
                               "--size", "720x1560", "--locale", "fr_FR", "--content", "a", "--content", "b",
                               "--clock", "2024-05-01T09:30:00", "--script", "s.txt", "--font", "f.ttf"});
    ASSERT_TRUE(result.options);
    const klondike::AppOptions& o = *result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.ads, "fill=0.5,latency=1");
    EXPECT_EQ(std::make_pair(o.width, o.height), std::make_pair(720, 1560));
    // Kept apart from the numbers, since a width and height are present even when no size was
    // asked for.
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.locale, "fr_FR");
    EXPECT_EQ(o.contentDirs, (std::vector<std::filesystem::path>{"a", "b"}));
    EXPECT_EQ(o.clock, "2024-05-01T09:30:00");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.font, "f.ttf");
}

TEST(CommandLineTest, DefaultsAndMistakes) {
    const auto plain = Parse({});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->headless);
    EXPECT_FALSE(plain.options->seed);
    EXPECT_EQ(std::make_pair(plain.options->width, plain.options->height), std::make_pair(1080, 2340));
    // The data folder and clock are unset by default, whereas the locale and renderer are empty
    // strings.
    EXPECT_FALSE(plain.options->dataDir);
    EXPECT_TRUE(plain.options->locale.empty());
    EXPECT_FALSE(plain.options->clock);
    EXPECT_TRUE(plain.options->renderer.empty());
    const auto software = Parse({"--renderer", "Software"});
    ASSERT_TRUE(software.options);
    EXPECT_EQ(software.options->renderer, "Software");

    // Keeps the parser's messages out of the test output. Each capture has to be ended by its
    // matching Get call below.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // 2023 was not a leap year, so 2023-02-29 has the right form but names no real day; --data-dir
    // lacks its value.
    const std::vector<std::vector<const char*>> mistakes = {
        {"--size", "big"}, {"--clock", "yesterday"}, {"--clock", "2023-02-29"}, {"--seed", "-1x"}, {"--no-such-option"}, {"--data-dir"}, {"--renderer", "opengl"}};
    for (const auto& args : mistakes) {
        const auto result = Parse(args);
        EXPECT_FALSE(result.options) << args[0];
        EXPECT_EQ(result.exitCode, 1) << args[0];
    }
    const auto help = Parse({"--help"});
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
}

}  // namespace
