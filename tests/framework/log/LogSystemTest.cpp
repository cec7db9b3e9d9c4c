/*
 * Checks the file log: creating folder and file, turning messages into text, mirroring engine log
 * lines and building dated default paths. Each test writes to a scratch folder and reads the file
 * back. Path, formatter and mirror are set through static functions and would carry over, so the
 * fixture switches the mirror off and empties the path afterwards. The last tests cover path
 * building without the fixture.
 */
#include "framework/log/LogSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/Config.h"
#include "framework/log/LogFile.h"
#include "framework/log/TxtManager.h"
#include "tests/framework/log/LogFolder.h"

namespace {

using Framework::LogSystem;
using log_test::LogFolder;
using Lines = std::vector<std::string>;

constexpr const char* kNoPath = "Log path is null or empty, please run the init first.";

class LogSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        logPath = folder.File("deep/er/game.log");
    }
    void TearDown() override {
        LogSystem::receivedLog(false);
        LogSystem::Init("");
    }

    // Looks at no more than 2000 recent lines and counts exact matches only.
    static int CountLines(const std::string& text) {
        int count = 0;
        for (const auto& line : eng::Log::Recent(2000)) count += line.text == text ? 1 : 0;
        return count;
    }

    // Declared first because SetUp derives logPath from it.
    LogFolder folder;
    std::string logPath;
};

TEST_F(LogSystemTest, InitMakesTheFolderAndTheFirstLogMakesTheFile) {
    LogSystem::Init(logPath);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("deep/er")));
    EXPECT_FALSE(std::filesystem::exists(logPath));
    EXPECT_EQ(LogSystem::GetPath(), logPath);

    LogSystem::Log(std::string("first"));
    LogSystem::Log(std::string("second"));
    EXPECT_EQ(LogFolder::Lines(logPath), Lines({"first", "second"}));
    // Clearing empties the file but keeps the path, so the next message starts again at the first
    // line.
    LogSystem::Clear();
    EXPECT_TRUE(LogFolder::Lines(logPath).empty());
    LogSystem::Log(std::string("third"));
    EXPECT_EQ(LogFolder::Lines(logPath), Lines({"third"}));
    EXPECT_TRUE(eng::Log::Recent(10).empty());
}

TEST_F(LogSystemTest, WithoutAPathNothingIsWrittenAndTheConsoleIsTold) {
    LogSystem::Init("");
    LogSystem::Log(std::string("lost"));
    // Clear needs a path just as Log does, so the two calls leave two equal error lines.
    LogSystem::Clear();
    const auto lines = eng::Log::Recent(10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, kNoPath);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
    EXPECT_EQ(lines[1].text, kNoPath);
}

TEST_F(LogSystemTest, MessagesBecomeTextThroughTheFormatterOrAsTheyAre) {
    LogSystem::Init(logPath);
    LogSystem::Log(std::string("text"));
    LogSystem::Log("literal");
    LogSystem::Log(42);
    LogSystem::Log(2.5);
    LogSystem::Log(true);
    LogSystem::Log(std::any());
    // Initialising again on the same path installs the formatter and keeps the lines already
    // written. This formatter accepts only int; any_cast would throw for another type.
    LogSystem::Init(logPath, [](const std::any& message) {
        return "formatted " + std::to_string(std::any_cast<int>(message));
    });
    LogSystem::Log(7);
    EXPECT_EQ(LogFolder::Lines(logPath), Lines({"text", "literal", "42", "2.5", "true", "", "formatted 7"}));
}

TEST_F(LogSystemTest, TheMirrorCopiesConsoleLinesWhileItIsOn) {
    LogSystem::Init(logPath);
    LogSystem::receivedLog(true);
    // If this subscribed a second time, each console line would appear twice in the file.
    LogSystem::receivedLog(true);  // already on: no second subscription
    EXPECT_TRUE(LogSystem::receivedLog());
    eng::Log::Warning("low on cards");
    eng::Log::Error("lost");
    LogSystem::receivedLog(false);
    eng::Log::Info("not mirrored");
    EXPECT_EQ(LogFolder::Lines(logPath), Lines({"[warning] low on cards/n", "[error] lost/n"}));
}

TEST_F(LogSystemTest, TheMirrorBeforeInitNeitherLoopsNorWrites) {
    LogSystem::Init("");
    LogSystem::receivedLog(true);
    // Without a path a mirrored line is dropped silently. Were it reported, the report would
    // itself be mirrored and reported again without end.
    eng::Log::Info("early line");
    LogSystem::Log(std::string("from the game"));  // its complaint reaches the mirror too
    EXPECT_EQ(CountLines(kNoPath), 1);
    // The two lines are "early line" and the single complaint about the message from the game.
    EXPECT_EQ(eng::Log::Recent(10).size(), 2u);

    LogSystem::Init(logPath);
    // Lines dropped before the path was set are not written afterwards, so the file holds only
    // this one.
    eng::Log::Info("late line");
    EXPECT_EQ(LogFolder::Lines(logPath), Lines({"[info] late line/n"}));
}

TEST_F(LogSystemTest, AThrowingFormatterLosesOnlyTheMirroredLine) {
    LogSystem::Init(logPath, [](const std::any&) -> std::string { throw std::runtime_error("bad formatter"); });
    LogSystem::receivedLog(true);
    // The exception must not reach this caller, since an ordinary log call would then fail because
    // of the mirror.
    eng::Log::Info("dropped");
    // Initialising without a formatter removes the throwing one, and the mirror works on without
    // being switched on again.
    LogSystem::Init(logPath);
    eng::Log::Info("kept");  // the engine log still hands lines to the mirror
    EXPECT_EQ(LogFolder::Lines(logPath), Lines({"[info] kept/n"}));
}

TEST_F(LogSystemTest, MirroredLinesFromManyThreadsStayWholeAndInOrderPerThread) {
    constexpr int kThreads = 8;
    constexpr int kLines = 150;
    LogSystem::Init(logPath);
    LogSystem::receivedLog(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) eng::Log::Info("t" + std::to_string(t) + " " + std::to_string(i));
        });
    }
    // All writers must have finished before the mirror is switched off, or their remaining lines
    // would be missing from the 8 * 150 = 1200 expected.
    for (auto& thread : threads) thread.join();
    LogSystem::receivedLog(false);

    const Lines lines = LogFolder::Lines(logPath);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    // The threads may interleave in any way, so only the order within each thread is checked. A
    // thread's entry starts at 0 on first access and must then rise by one per line.
    std::map<int, int> nextPerThread;
    for (const std::string& line : lines) {
        int thread = -1;
        int index = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "[info] t%d %d/n", &thread, &index), 2) << line;
        // sscanf reports 2 as soon as both numbers are read, whatever follows them. Rebuilding the
        // whole line also catches text that was cut off or mixed with another thread's.
        EXPECT_EQ(line, "[info] t" + std::to_string(thread) + " " + std::to_string(index) + "/n");
        EXPECT_EQ(index, nextPerThread[thread]++);
    }
}

TEST(LogFileTest, DatedPathFillsTheFolderAndTheDay) {
    using namespace std::chrono;
    // {0} takes the folder and {1} the date as year, month and day with leading zeros, so January
    // 5 becomes 0105.
    EXPECT_EQ(Framework::LogFile::DatedPath("{0}/Log_{1}.txt", "logs", year{2024} / January / day{5}),
              "logs/Log_20240105.txt");
    EXPECT_EQ(Framework::LogFile::DatedPath("{0}/Txt_{1}.txt", "/a/b", year{1999} / December / day{31}),
              "/a/b/Txt_19991231.txt");
}

TEST(LogFileTest, DefaultPathsLieInTheConfiguredLogFolders) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so changing the data folder there does not affect
    // other tests. The result comes back as the exit code: 0 when both paths match, otherwise 1.
    EXPECT_EXIT(
        {
            using namespace std::chrono;
            Config::SetDataFolder("data");
            const auto day = year{2024} / March / 9;
            const bool ok = LogSystem::DefaultPath(day) == "data/Log/Log_20240309.txt" &&
                            TxtManager::DefaultPath(day) == "data/Txt/Txt_20240309.txt";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
