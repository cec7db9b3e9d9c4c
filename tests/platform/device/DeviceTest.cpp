#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/device/InputQueue.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using eng::Application;
using eng::Device;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
    }
    void TearDown() override {
        Device::Reset();
        Application::Reset();
    }
    services_test::TempFolder temp;
};

TEST_F(DeviceTest, DataFolderIsMadeWhenFirstAskedFor) {
    const std::filesystem::path wanted = temp.root() / "user" / "data";
    Application::SetDataDir(wanted);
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
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", temp.root().c_str());
        EXPECT_EQ(Application::DataDir(), temp.root() / ".local" / "share" / "klondike");
        EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));
    }
}

TEST_F(DeviceTest, DataFolderThatCannotBeMadeIsReportedOnce) {
    temp.Write("file", "in the way");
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
