/*
 * Checks that paths and addresses are built from settings given before the first read, fall back
 * to defaults without them, and stay frozen afterwards. Each check is a lambda returning bool that
 * runs in a child process, and the child's exit code carries the result back to the test.
 */
#include "framework/core/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/core/Log.h"

namespace {

// The values are fixed for the whole process once read, so each check runs in a fresh
// process of its own.
class ConfigTest : public ::testing::Test {
protected:
    // The threadsafe style runs the test binary again for the child, so Config values read in the
    // parent do not reach it.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    template <class Check>
    static void InFreshProcess(Check check) {
        // A true check becomes exit code 0, which is what the parent expects; the empty pattern
        // accepts whatever the child prints to stderr.
        EXPECT_EXIT(
            {
                eng::Log::SetEcho(false);
                std::exit(check() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
};

TEST_F(ConfigTest, PathsAndAddressesComeFromTheSettingsGivenBeforeTheFirstRead) {
    InFreshProcess([] {
        // The trailing slash must not be doubled: "data/" gives "data/Log", not "data//Log".
        const bool accepted = Config::SetDataFolder("data/") && Config::SetResourceUrl("http://10.0.0.2:9000");
        const bool ok = accepted && Config::PATH_LOG() == "data/Log" && Config::PATH_TXT_LOG() == "data/Txt" &&
                        Config::PATH_DOWNLOAD() == "data/Download" && Config::PATH_CACHE() == "data/Cache" &&
                        Config::PLATFORM() == "Android" && Config::URL_RESOURCE() == "http://10.0.0.2:9000" &&
                        Config::URL_ASSET_BUNDLE() == "http://10.0.0.2:9000/AssetBundle/Android";
        if (!ok) std::cerr << Config::PATH_LOG() << " " << Config::URL_ASSET_BUNDLE() << "\n";
        return ok;
    });
}

TEST_F(ConfigTest, WithoutSettingsUsesTheWorkingDirectoryAndTheLocalAddress) {
    InFreshProcess([] {
        const std::string folder = std::filesystem::current_path().string();
        return Config::PATH_CACHE() == folder + "/Cache" && Config::URL_RESOURCE() == "http://127.0.0.1:8080" &&
               Config::URL_ASSET_BUNDLE() == "http://127.0.0.1:8080/AssetBundle/Android";
    });
}

TEST_F(ConfigTest, SettingsAfterTheFirstReadAreRefusedWithAWarning) {
    InFreshProcess([] {
        Config::SetDataFolder("first");
        // This single read of a path freezes the address as well, so both setters below return
        // false.
        const std::string before = Config::PATH_LOG();
        const bool refused = !Config::SetDataFolder("second") && !Config::SetResourceUrl("http://other");
        const auto last = eng::Log::Recent(1);
        // No address was accepted, so the default one is still in force.
        return refused && before == "first/Log" && Config::PATH_LOG() == "first/Log" &&
               Config::URL_RESOURCE() == Config::DEFAULT_URL_RESOURCE && last.size() == 1 &&
               last[0].level == eng::LogLevel::Warning;
    });
}

}  // namespace
