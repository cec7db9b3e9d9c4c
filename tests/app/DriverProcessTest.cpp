// The driver as tests outside the repository use it: the real binary, commands in,
// one JSON line per command out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "tests/app/ProcessRunner.h"

namespace {

using apptest::RunKlondike;
using apptest::TempDir;
using Json = nlohmann::json;

// Parsing runs with exceptions off, so a line that is not JSON becomes a discarded value and fails
// the two expectations below instead of ending the test. The value is still appended, which keeps
// answers[i] matched to result.lines[i] for the checks that index into the list.
std::vector<Json> Parse(const apptest::ProcessResult& result) {
    std::vector<Json> answers;
    for (const std::string& line : result.lines) {
        Json answer = Json::parse(line, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line;
        EXPECT_TRUE(answer.contains("cmd") && answer.contains("ok")) << line;
        answers.push_back(std::move(answer));
    }
    return answers;
}

// The data folder lies inside the test's own TempDir. Runs given the same dir therefore share
// preferences and the lock file, while separate tests share nothing. Extra options go after the
// common ones.
std::vector<std::string> Headless(const TempDir& dir, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--size", "540x1170"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(DriverProcessTest, AnswersEachCommandOfAScript) {
    TempDir dir;
    const std::string shot = (dir / "shot.png").string();
    dir.Write("script.txt",
              "# start, open a game, look at it\n"
              "state\n"
              "\n"
              "wait 5\n"
              "find m_NewGameBtn\n"
              "tap PQMainHomePanel/m_NewGameBtn\n"
              "wait 3\n"
              "node column:0\n"
              "tap NoSuchThing\n"
              "frobnicate\n"
              "screenshot " + shot + "\n"
              "wait 0.5\n"
              "quit\n"
              "state\n");
    // The comment and the blank line give no answer, so the indices below count commands only: 0
    // is the first state, 1 is wait 5, 3 is the tap on the new game button, 8 is the screenshot
    // and 10 is quit. Standard input is empty here because the commands come from the script file.
    const auto result =
        RunKlondike(Headless(dir, {"--seed", "7", "--script", (dir / "script.txt").string()}), "", dir);
    EXPECT_EQ(result.exitCode, 0);
    const auto answers = Parse(result);
    ASSERT_EQ(answers.size(), 11u) << "one answer per command, none after quit";
    EXPECT_EQ(answers[0]["frame"], 0);
    EXPECT_EQ(answers[0]["gameState"], "None");
    // The clock is virtual and runs 60 frames a second, so five seconds from frame 0 end at
    // exactly 300.
    EXPECT_EQ(answers[1]["frame"], 300);
    EXPECT_EQ(answers[2]["matches"],
              Json::array({"Canvas/UIRoot/PQUIPanel/PQMainPanel/PQMainHomePanel/m_NewGameBtn"}));
    EXPECT_EQ(answers[3]["hit"], "Canvas/UIRoot/PQUIPanel/PQMainPanel/PQMainHomePanel/m_NewGameBtn");
    EXPECT_TRUE(answers[5]["ok"]) << answers[5];
    // The prefix is 36 characters long. Only that part is compared, because the check is that the
    // column lies in the game panel and not where in it.
    EXPECT_EQ(answers[5]["path"].get<std::string>().substr(0, 36), "Canvas/UIRoot/PQUIPanel/PQGamePanel/");
    EXPECT_FALSE(answers[6]["ok"]);
    EXPECT_FALSE(answers[7]["ok"]);
    EXPECT_EQ(answers[8]["width"], 540);
    EXPECT_EQ(answers[8]["height"], 1170);
    EXPECT_GT(apptest::DistinctColours(shot), 10) << "the screenshot shows the table";
    // Half a second is 30 frames. Counting from the answer to wait 3 also shows that the node
    // query, the two refused commands and the screenshot in between ran no frames.
    EXPECT_EQ(answers[9]["frame"].get<int>(), answers[4]["frame"].get<int>() + 30);
    EXPECT_EQ(answers[10]["cmd"], "quit");
}

TEST(DriverProcessTest, StandardInputEndsAsAQuitAndSavesPreferences) {
    TempDir dir;
    // Neither line is a quit, so the exit status of 0 comes from the end of input alone, and that
    // ending adds no answer to the two commands' own. The next run must find both values in the
    // same folder.
    auto first = RunKlondike(Headless(dir), "setpref QaCoins int 77\nsetpref QaName string two words\n", dir);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(Parse(first).size(), 2u);
    auto second = RunKlondike(Headless(dir), "prefs\ndelpref QaCoins\n", dir);
    EXPECT_EQ(second.exitCode, 0);
    const auto answers = Parse(second);
    ASSERT_EQ(answers.size(), 2u);
    // Each preference is reported as an object whose one key is its type, so an int 77 cannot pass
    // for a string "77".
    EXPECT_EQ(answers[0]["prefs"]["QaCoins"], Json({{"int", 77}}));
    EXPECT_EQ(answers[0]["prefs"]["QaName"], Json({{"string", "two words"}}));
    // A third process is needed to show that the deletion reached the disk and not only the second
    // run's memory.
    auto third = RunKlondike(Headless(dir), "prefs\n", dir);
    EXPECT_FALSE(Parse(third)[0]["prefs"].contains("QaCoins"));
}

TEST(DriverProcessTest, KillEndsAtOnceWithStatusThree) {
    TempDir dir;
    const auto result = RunKlondike(Headless(dir), "state\nkill\nstate\n", dir);
    EXPECT_EQ(result.exitCode, 3);
    // Only the first state answers: kill itself prints nothing, and the state after it is not
    // reached.
    EXPECT_EQ(Parse(result).size(), 1u);
}

TEST(DriverProcessTest, GarbageNeverCrashesIt) {
    TempDir dir;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(99);
    std::string input;
    for (int line = 0; line < 300; ++line) {
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            char c = static_cast<char>(random() % 256);
            // A random newline would split the line in two, so it becomes a space and the input
            // keeps exactly 300 garbage lines.
            if (c == '\n') c = ' ';
            input += c;
        }
        input += '\n';
    }
    input += "state\n";
    const auto result = RunKlondike(Headless(dir), input, dir);
    EXPECT_EQ(result.exitCode, 0);
    const auto answers = Parse(result);
    ASSERT_FALSE(answers.empty());
    // The number of answers is left open, since a garbage line may be blank or a comment and get
    // none. What counts is that the valid command at the end is still answered.
    EXPECT_EQ(answers.back()["cmd"], "state") << "still answering after the garbage";
    EXPECT_TRUE(answers.back()["ok"]);
}

TEST(DriverProcessTest, ContentOverlaysReplaceLayouts) {
    TempDir dir;
    // A loading screen of one red box over the whole screen, drawn above everything.
    dir.Write("overlay/Prefabs/UI/PQLoadingPanel.json",
              R"({"name": "PQLoadingPanel", "stretch": true,
                  "components": [{"type": "Image", "color": "#FF0000"}],
                  "children": [{"name": "Red"}]})");
    const std::string shot = (dir / "red.png").string();
    const auto result = RunKlondike(Headless(dir, {"--content", (dir / "overlay").string()}),
                                    "frames 2\nfind Red\nscreenshot " + shot + "\n", dir);
    EXPECT_EQ(result.exitCode, 0);
    const auto answers = Parse(result);
    ASSERT_EQ(answers.size(), 3u);
    // Finding Red shows that the replacement layout was built. The single colour below then shows
    // that it covers the whole screen.
    ASSERT_EQ(answers[1]["matches"].size(), 1u) << answers[1];
    EXPECT_EQ(apptest::DistinctColours(shot), 1);
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened reads as an empty string, which then fails the search for the
    // expected message.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True once some process holds the data folder's lock (polled for a few seconds).
bool LockTakenWithin(const std::filesystem::path& lockFile, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        // Without O_CREAT the open fails until the game has made the lock file, so a missing file
        // just means another round of polling.
        const int fd = open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            // The non-blocking request fails while another process holds the lock. If it succeeds
            // instead, the close below gives the lock back at once.
            const bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0;
            close(fd);
            if (taken) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Two games on one data folder would lose each other's wins: the second one refuses.
TEST(DriverProcessTest, ASecondGameOnTheSameDataFolderExitsWithStatusOne) {
    TempDir dir;
    const std::string command = apptest::Quote(KLONDIKE_BINARY) + " --headless --data-dir " +
                                apptest::Quote((dir / "data").string()) + " > /dev/null 2>&1";
    // The open pipe keeps the first game waiting for commands, and so holding its lock, until the
    // test writes to it.
    FILE* first = popen(command.c_str(), "w");
    ASSERT_NE(first, nullptr);
    // Without this wait the second game might start first and take the lock itself.
    ASSERT_TRUE(LockTakenWithin(dir / "data" / "prefs.sqlite.lock", std::chrono::seconds(20)));

    const apptest::ProcessResult second = RunKlondike(Headless(dir), "state\nquit\n", dir);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.lines.empty()) << "it answers no command";
    const std::string errors = ReadWhole(dir / "stderr.txt");
    EXPECT_NE(errors.find("already running on the data folder"), std::string::npos) << errors;

    fputs("quit\n", first);
    // pclose flushes the buffered quit, closes the pipe and waits for the process, so the lock's
    // holder is gone before the last run starts.
    EXPECT_EQ(WEXITSTATUS(pclose(first)), 0);
    EXPECT_EQ(RunKlondike(Headless(dir), "quit\n", dir).exitCode, 0) << "the lock goes with the first game";
}

TEST(DriverProcessTest, FatalMistakesExitWithStatusOne) {
    TempDir dir;
    EXPECT_EQ(RunKlondike({"--headless", "--size", "wide"}, "", dir).exitCode, 1);
    EXPECT_EQ(RunKlondike({"--headless", "--clock", "soon"}, "", dir).exitCode, 1);
    // Everything but the script's path is valid here, so the status can only come from the missing
    // file.
    EXPECT_EQ(RunKlondike(Headless(dir, {"--script", (dir / "missing.txt").string()}), "", dir).exitCode, 1);
    EXPECT_EQ(RunKlondike({"--help"}, "", dir).exitCode, 0);
}

}  // namespace
