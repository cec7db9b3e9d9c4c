/*
 * Checks the simulated analytics service through the event file it writes, and the crash reporter
 * through its breadcrumb ring and report files. Both write into a temporary folder that belongs to
 * the test. Analytics events carry the engine's clock, so the fixture resets the engine and steps
 * it in fixed frames. The crash reporter keeps static state, which its own fixture clears around
 * each test, and real fatal signals are raised in a forked child so that the test process
 * survives.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/SimulatedAnalyticsService.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using eng::AnalyticsConsentStatus;
using eng::AnalyticsConsentType;

// A file that cannot be opened gives an empty list, which is how the tests see that nothing was
// written. A malformed line makes the parser throw and fails the test.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        // Resetting the engine restarts the clock that event times are taken from.
        eng::Engine::Instance().Reset();
        analytics = std::make_unique<eng::SimulatedAnalyticsService>(folder);
    }
    void TearDown() override {
        analytics.reset();
        eng::Engine::Instance().Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    // Grants the other three consent types each time, so a refusal can only come from analytics
    // storage.
    void Grant(AnalyticsConsentStatus analyticsStorage) {
        analytics->SetConsent({{AnalyticsConsentType::AdStorage, AnalyticsConsentStatus::Granted},
                               {AnalyticsConsentType::AnalyticsStorage, analyticsStorage},
                               {AnalyticsConsentType::AdUserData, AnalyticsConsentStatus::Granted},
                               {AnalyticsConsentType::AdPersonalization, AnalyticsConsentStatus::Granted}});
    }
    // Must stay declared before folder: members are initialised in declaration order, and folder
    // is read from scratch.
    test_support::TempFolder scratch{"analytics"};
    const fs::path folder = scratch.root();
    std::unique_ptr<eng::SimulatedAnalyticsService> analytics;
};

TEST_F(AnalyticsServiceTest, TheDependencyCheckAnswersOneFrameLater) {
    std::vector<eng::DependencyStatus> answers;
    analytics->CheckDependencies([&](eng::DependencyStatus status) { answers.push_back(status); });
    // The callback must not run inside the call that registers it.
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<eng::DependencyStatus>{eng::DependencyStatus::Available}));

    analytics->SetDependencyStatus(eng::DependencyStatus::UnavailableMissing);
    analytics->CheckDependencies([&](eng::DependencyStatus status) { answers.push_back(status); });
    Frames(1);
    EXPECT_EQ(answers.back(), eng::DependencyStatus::UnavailableMissing);
}

// Goes through all four combinations of the two switches; one alone is not enough.
TEST_F(AnalyticsServiceTest, EventsAreWrittenOnlyWithCollectionOnAndAnalyticsStorageGranted) {
    struct Case {
        bool collection;
        AnalyticsConsentStatus analyticsStorage;
        bool written;
    };
    const Case cases[] = {
        {false, AnalyticsConsentStatus::Denied, false},
        {true, AnalyticsConsentStatus::Denied, false},
        {false, AnalyticsConsentStatus::Granted, false},
        {true, AnalyticsConsentStatus::Granted, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.collection) + " " + std::to_string(c.analyticsStorage == AnalyticsConsentStatus::Granted));
        // Removes what an earlier case wrote, so the lines counted below belong to this case
        // alone.
        fs::remove(analytics->eventFile());
        // A new service has no session yet, so the written case starts with session_start again.
        analytics = std::make_unique<eng::SimulatedAnalyticsService>(folder);
        Grant(c.analyticsStorage);
        analytics->SetAnalyticsCollectionEnabled(c.collection);
        analytics->LogEvent("level_start", {{"level", "3"}});
        const std::vector<nlohmann::json> lines = ReadLines(analytics->eventFile());
        if (!c.written) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // The first accepted event is preceded by an automatic session_start, hence two lines for
        // one LogEvent.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["name"], "session_start");
        EXPECT_EQ(lines[1]["name"], "level_start");
        EXPECT_EQ(lines[1]["params"]["level"], "3");
    }
}

TEST_F(AnalyticsServiceTest, TurningCollectionOffStopsWritingAndParametersKeepTheirOrder) {
    Grant(AnalyticsConsentStatus::Granted);
    analytics->SetAnalyticsCollectionEnabled(true);
    // Thirty fixed frames of 1/60 s put the clock at the 0.5 expected in the event's "t".
    Frames(30);
    // The hyphen makes the last parameter's name invalid: that parameter is left out, but the
    // event itself is still written.
    analytics->LogEvent("win", {{"zeta", "1"}, {"alpha", "2"}, {"bad-name", "3"}});
    analytics->LogEvent("9lives");  // not a valid event name
    analytics->SetAnalyticsCollectionEnabled(false);
    analytics->LogEvent("lose");
    analytics->SetAnalyticsCollectionEnabled(true);  // the session started already

    // Reads raw text instead of using ReadLines, because a parsed nlohmann::json object sorts its
    // keys and would hide the order.
    std::ifstream in(analytics->eventFile());
    std::vector<std::string> raw;
    for (std::string line; std::getline(in, line);) raw.push_back(line);
    ASSERT_EQ(raw.size(), 2u);
    EXPECT_EQ(raw[1], R"({"t":0.5,"name":"win","params":{"zeta":"1","alpha":"2"}})");
    // Recorded are session_start and win; dropped are 9lives, for its name, and lose, logged while
    // collection was off. The rejected parameter counts in neither.
    EXPECT_EQ(analytics->State()["recorded"], 2);
    EXPECT_EQ(analytics->State()["dropped"], 2);
}

// The reporter is static, so its breadcrumbs and folder would leak into the next test without a
// reset on both sides.
class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override { eng::CrashReporter::Reset(); }
    void TearDown() override { eng::CrashReporter::Reset(); }
    // Picks files by the "crash-" prefix and the .txt extension; rfind with position 0 matches at
    // the start of the name only.
    std::vector<fs::path> Reports() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("crash-", 0) == 0 && entry.path().extension() == ".txt") found.push_back(entry.path());
        }
        return found;
    }
    test_support::TempFolder scratch{"crash"};
    const fs::path folder = scratch.root();
};

// 132 lines are logged in all. With "step 32" as the oldest survivor, the ring holds steps 32 to
// 129, which are 98 lines, and the two odd ones: 100.
TEST_F(CrashReporterTest, TheRingKeepsTheLastLinesOnlyOneLineEach) {
    for (int i = 0; i < 130; ++i) eng::CrashReporter::Log("step " + std::to_string(i));
    eng::CrashReporter::Log("two\nlines");
    eng::CrashReporter::Log(std::string(500, 'x'));
    const std::vector<std::string> lines = eng::CrashReporter::Breadcrumbs();
    ASSERT_EQ(lines.size(), eng::CrashReporter::kCapacity);
    EXPECT_EQ(lines.front(), "step 32");
    // A newline inside a message becomes a space, so one breadcrumb stays one line of the report.
    EXPECT_EQ(lines[lines.size() - 2], "two lines");
    EXPECT_EQ(lines.back().size(), eng::CrashReporter::kMaxLineLength);
}

TEST_F(CrashReporterTest, AReportWrittenWithoutCrashingHasTheHeaderAndTheBreadcrumbs) {
    EXPECT_EQ(eng::CrashReporter::WriteReport("test"), "") << "no folder, no report";
    // The folder is given with a trailing slash here and without one in the signal test; both
    // forms must work.
    eng::CrashReporter::SetDataFolder(folder.string() + "/");
    eng::CrashReporter::Log("RemoveFromDeck 1");
    eng::CrashReporter::Log("RemoveFromDeck 2");
    const std::string path = eng::CrashReporter::WriteReport("test report");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).parent_path(), folder);
    const std::string text = ReadAll(path);
    // rfind returning 0 means that the text starts with this header; what follows it, the time,
    // varies and is not compared.
    EXPECT_EQ(text.rfind("Klondike crash report\nReason: test report\nTime (UTC): ", 0), 0u) << text;
    EXPECT_NE(text.find("Breadcrumbs, oldest first (2):\nRemoveFromDeck 1\nRemoveFromDeck 2\n"), std::string::npos)
        << text;
}

TEST_F(CrashReporterTest, AFatalSignalInAChildWritesTheBreadcrumbsAndStillKillsIt) {
    for (const int signal : {SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(signal);
        // Each round expects exactly one report, so the one from the previous signal has to go.
        for (const fs::path& old : Reports()) fs::remove(old);
        eng::CrashReporter::SetDataFolder(folder.string());
        // Logged in the parent before the fork: the child gets them, and the data folder, with its
        // copy of the memory. The ring is not cleared between rounds, so the second report holds
        // eight lines and the check below searches for a run of four.
        for (int i = 1; i <= 4; ++i) eng::CrashReporter::Log("RemoveFromDeck " + std::to_string(i));

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);  // no core file in the working folder
            // Installed after the fork, so the handlers exist in the child and the test process
            // keeps its own.
            eng::CrashReporter::InstallSignalHandlers();
            ::raise(signal);
            ::_exit(0);  // not reached: the signal ends the child
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Writing a report must not swallow the signal. Had the handler returned and let the child
        // go on, it would have left through _exit(0) and this would fail.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die of the signal it raised";
        EXPECT_EQ(WTERMSIG(status), signal);

        const std::vector<fs::path> reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        const std::string text = ReadAll(reports.front());
        // The number is checked for SIGSEGV only; for SIGABRT the name is enough.
        EXPECT_NE(text.find(signal == SIGSEGV ? "Reason: fatal signal SIGSEGV (11)" : "Reason: fatal signal SIGABRT"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("RemoveFromDeck 1\nRemoveFromDeck 2\nRemoveFromDeck 3\nRemoveFromDeck 4\n"),
                  std::string::npos)
            << text;
    }
}

}  // namespace
