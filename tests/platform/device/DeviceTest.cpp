/*
 * Checks the device and application settings: the data folder, brightness, vibration, sleep,
 * links, screen size, back key and quit request. Requests to the operating system go through a
 * replaceable back end, and a recording one stands in for it here. The settings are static and
 * outlive a test, so the fixture resets them afterwards, and folders are made only under a
 * temporary root.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceBackend.h"
#include "platform/device/InputQueue.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using eng::Application;
using eng::Device;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the time being. The old value is copied into a string
    // because the pointer from getenv may no longer be valid once the variable is changed.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was not set before is removed again and not left empty, since code can tell
    // the two apart.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
    }
    // Also drops a back end that a test which stopped early may have left installed.
    void TearDown() override {
        Device::Reset();
        Application::Reset();
    }
    services_test::TempFolder temp;
};

TEST_F(DeviceTest, DataFolderIsMadeWhenFirstAskedFor) {
    const std::filesystem::path wanted = temp.root() / "user" / "data";
    Application::SetDataDir(wanted);
    // Setting the path makes nothing on disk. The first call of persistentDataPath makes the
    // folder along with its missing parent.
    EXPECT_FALSE(std::filesystem::exists(wanted));
    EXPECT_EQ(Application::persistentDataPath(), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(Application::persistentDataPath(), wanted) << "asking again is harmless";
}

TEST_F(DeviceTest, DataFolderDefaultsFollowXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", temp.root().c_str());
        EXPECT_EQ(Application::DataDir(), temp.root() / "klondike");
    }
    {
        // The XDG rules allow only absolute paths here, so a relative one counts as unset and the
        // home folder is used.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", temp.root().c_str());
        EXPECT_EQ(Application::DataDir(), temp.root() / ".local" / "share" / "klondike");
        EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));
    }
}

TEST_F(DeviceTest, DataFolderThatCannotBeMadeIsReportedOnce) {
    temp.Write("file", "in the way");
    // A regular file stands where a parent folder is needed, so making the folder fails. Two
    // requests must leave just one error in the log.
    Application::SetDataDir(temp.root() / "file" / "data");
    Application::persistentDataPath();
    Application::persistentDataPath();
    const auto lines = eng::Log::Recent(5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
}

TEST_F(DeviceTest, BrightnessStaysWithinZeroAndOne) {
    EXPECT_EQ(Device::brightness(), 1.0f);
    Device::SetBrightness(0.01f);
    EXPECT_FLOAT_EQ(Device::brightness(), 0.01f);
    Device::SetBrightness(-1);
    EXPECT_EQ(Device::brightness(), 0.0f);
    Device::SetBrightness(3);
    EXPECT_EQ(Device::brightness(), 1.0f);
}

TEST_F(DeviceTest, VibrationWithoutADeviceOnlyLogs) {
    Device::Vibrate(50);
    const auto lines = eng::Log::Recent(5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Info);
    EXPECT_NE(lines[0].text.find("50"), std::string::npos);
}

// Remembers what the device asked of the operating system.
struct RecordingBackend final : eng::DeviceBackend {
    // Tests flip this midway: when false, opening and vibrating both report failure and nothing is
    // recorded.
    bool hasVibrator = true;
    std::vector<int> vibrations;
    std::vector<bool> screenSaverHeld;
    std::vector<std::string> urls;

    bool OpenVibrator() override { return hasVibrator; }
    void CloseVibrator() override {}
    bool Vibrate(int milliseconds) override {
        if (hasVibrator) vibrations.push_back(milliseconds);
        return hasVibrator;
    }
    void HoldScreenSaver(bool hold) override { screenSaverHeld.push_back(hold); }
    // Refuses each link with a fixed text, so a test can see that both the result and the error
    // reach the caller.
    bool OpenUrl(const std::string& url, std::string& error) override {
        urls.push_back(url);
        error = "refused";
        return false;
    }
};

TEST_F(DeviceTest, VibrationSleepAndLinksGoThroughTheBackEnd) {
    std::string error;
    EXPECT_FALSE(Device::OpenUrl("https://example.org", error)) << "no back end, no link handler";
    EXPECT_FALSE(error.empty());

    auto owned = std::make_unique<RecordingBackend>();
    // The reference is taken before ownership moves to the device. It stays usable until the back
    // end is replaced at the end of the test.
    RecordingBackend& backend = *owned;
    Device::SetBackend(std::move(owned));
    EXPECT_TRUE(Device::OpenVibrator());
    Device::Vibrate(40);
    Device::Vibrate(0);  // nothing to do
    EXPECT_EQ(backend.vibrations, std::vector<int>{40});
    EXPECT_TRUE(eng::Log::Recent(5).empty()) << "a vibration that happened is not logged";
    // The back end now answers false, so the device falls back to logging the request, as it does
    // with no back end at all.
    backend.hasVibrator = false;
    Device::Vibrate(30);
    ASSERT_EQ(eng::Log::Recent(5).size(), 1u);

    Device::SetSleepTimeout(Device::kSleepNever);
    Device::SetSleepTimeout(120);
    // Never sleeping holds the screen saver, and an ordinary timeout of 120 lets it go again.
    EXPECT_EQ(backend.screenSaverHeld, (std::vector<bool>{true, false}));

    EXPECT_FALSE(Device::OpenUrl("https://example.org", error));
    EXPECT_EQ(backend.urls, std::vector<std::string>{"https://example.org"});
    EXPECT_EQ(error, "refused");
    Device::SetBackend(nullptr);
}

TEST_F(DeviceTest, ReadsScreenBackKeyAndProcessorCount) {
    eng::Screen::SetSize(720, 1560);
    EXPECT_EQ(Device::screenWidth(), 720);
    EXPECT_EQ(Device::screenHeight(), 1560);
    eng::InputQueue::SetBackKeyDown(true);
    EXPECT_TRUE(Device::backKeyDown());
    eng::InputQueue::SetBackKeyDown(false);
    EXPECT_FALSE(Device::backKeyDown());
    EXPECT_GE(Device::processorCount(), 0);
    Device::OverrideProcessorCount(12);
    EXPECT_EQ(Device::processorCount(), 12);
    // The screen size is shared by the whole process, so a common size is set again for whatever
    // runs next.
    eng::Screen::SetSize(1080, 2340);
}

TEST_F(DeviceTest, ApplicationSettingsAndQuitRequest) {
    Device::SetSleepTimeout(Device::kSleepNever);
    EXPECT_EQ(Device::sleepTimeout(), Device::kSleepNever);
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1) << "0 frames a second means unpaced";
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
