#pragma once
// A clean world for the player-data tests: a real preference store in a scratch data
// folder, a scratch content root for tables and pictures, fresh holders and flags.
// Restart() is a new run on the same data folder; the local clock runs on across it, so
// a test can start the clock, restart two days later and see what a player would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/EventSystem.h"
#include "game/defines/PQGameConst.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/device/LocalClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "progress/levels/PQGradeManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/settings/PQSettingManager.h"
#include "progress/tables/StaticDataProcess.h"
#include "progress/tasks/PQTaskManager.h"

namespace progress_test {

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        static int counter = 0;
        m_root = std::filesystem::temp_directory_path() /
                 ("klondike-progress-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(ContentDir());
        eng::Resources::SetRoots({ContentDir()});
        eng::LocalClock::Reset();
        ForgetRun();
        ASSERT_TRUE(eng::PlayerPrefs::Open(DataDir()));
        eng::Log::ClearRecent();
    }

    void TearDown() override {
        eng::PlayerPrefs::Close();
        eng::PlayerPrefs::Store().OpenInMemory();
        ForgetRun();
        eng::Resources::SetRoots({});
        eng::LocalClock::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // The process ends and starts again: what was flushed is all that is left.
    void Restart() {
        eng::PlayerPrefs::Close();
        ForgetRun();
        ASSERT_TRUE(eng::PlayerPrefs::Open(DataDir()));
        eng::Log::ClearRecent();
    }

    // A second connection to the store file: it sees only what has been flushed.
    std::unique_ptr<eng::PrefStore> OnDisk() const {
        auto store = std::make_unique<eng::PrefStore>();
        store->Open(DataDir());
        return store;
    }

    void WriteContent(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = ContentDir() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // A task table whose tiers hold the given numbers of win tasks, e.g. {{45, 3}, {75, 1}}.
    void WriteTaskTable(const std::vector<std::pair<int, int>>& tierSizes) const {
        std::string rows;
        for (const auto& [award, count] : tierSizes) {
            for (int i = 0; i < count; ++i) {
                if (!rows.empty()) rows += ",\n";
                rows += "{\"TemplateId\": " + std::to_string(award * 100 + i) + ", \"TaskAward\": " +
                        std::to_string(award) + ", \"TaskType\": 0, \"TaskCondition\": " +
                        std::to_string(award * 100 + i) + "}";
            }
        }
        WriteContent("Config/pq_task.json", "[\n" + rows + "\n]");
    }

    static std::vector<std::string> LogTexts(eng::LogLevel level) {
        std::vector<std::string> texts;
        for (const auto& line : eng::Log::Recent(1000)) {
            if (line.level == level) texts.push_back(line.text);
        }
        return texts;
    }
    static std::vector<std::string> Errors() { return LogTexts(eng::LogLevel::Error); }
    static std::vector<std::string> Warnings() { return LogTexts(eng::LogLevel::Warning); }

    std::filesystem::path DataDir() const { return m_root / "data"; }
    std::filesystem::path ContentDir() const { return m_root / "content"; }

private:
    static void ForgetRun() {
        StaticDataProcess::DestroyInstance();
        PQLocalDataManager::DestroyInstance();
        PQSettingManager::DestroyInstance();
        PQTaskManager::DestroyInstance();
        PQGradeManager::DestroyInstance();
        PlayerInfoData::DestroyInstance();
        Framework::EventSystem::DestroyInstance();
        PQGameConst::ResetToStartValues();
        eng::Engine::Instance().Reset();
        eng::Resources::ClearCache();
    }

    std::filesystem::path m_root;
};

// Every event broadcast while it lives, in order.
class EventRecorder {
public:
    EventRecorder() {
        Framework::EventSystem::onBroadcastEvent.Add(
            Framework::BroadcastObserver::Bind(this, "record", [this](int id, const std::any& msg) {
                ids.push_back(id);
                payloads.push_back(msg);
            }));
    }
    ~EventRecorder() {
        // Same owner and name: the same observer, whatever it calls.
        Framework::EventSystem::onBroadcastEvent.Remove(
            Framework::BroadcastObserver::Bind(this, "record", [](int, const std::any&) {}));
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int Count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }

    // The payloads of one identifier's broadcasts that hold a T, in order.
    template <class T>
    std::vector<T> PayloadsOf(int id) const {
        std::vector<T> found;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] != id) continue;
            if (const T* value = std::any_cast<T>(&payloads[i])) found.push_back(*value);
        }
        return found;
    }

    std::vector<int> ids;
    std::vector<std::any> payloads;  // one per entry of ids
};

}  // namespace progress_test
