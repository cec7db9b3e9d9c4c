/*
 * Runs the automation driver inside the test process, against a small hand-built scene and a fake
 * host. Command lines given to Run or One pass through Driver::Execute and come back as parsed
 * JSON, so a test can check the answer, the scene's click counter and the host's quit counter
 * together. Frames come from the host on a virtual clock, which makes frame counts exact. The
 * engine, screen, pointer dispatcher and driver registry are shared by the whole process, so the
 * fixture resets them before each test and builds the scene anew.
 */
#include "app/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/DriverRegistry.h"
#include "app/DriverTargets.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using eng::GameObject;
using Json = nlohmann::json;

// Runs frames on the virtual clock, as the headless application does.
class FakeHost : public klondike::DriverHost {
public:
    // Each call moves time by one fixed frame however long the test really takes, so sixty calls
    // are one second.
    void RunFrame() override { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }
    bool realClock() const override { return false; }
    bool closed() const override { return false; }
    // No file is written: the name fail.png selects the failure path, and any other name succeeds
    // with the current screen size.
    bool Screenshot(const std::string& file, int& width, int& height, std::string& error) override {
        if (file == "fail.png") {
            error = "no room";
            return false;
        }
        width = eng::Screen::width();
        height = eng::Screen::height();
        return true;
    }
    // Only counts, so a test can tell an accepted quit from a refused one and from a kill.
    void Quit() override { ++quits; }
    // The state test expects this value when no provider has set a locale.
    std::string locale() const override { return "de"; }
    // Refuses every size, so even a well-formed window command such as "window 100 100" must
    // answer with an error.
    bool ResizeWindow(int, int, std::string& error) override {
        error = "no window";
        return false;
    }
    // Window and screen get the same size, which is why the window command reports 200 by 200 for
    // both in these tests.
    void WindowSize(int& width, int& height, int& screenWidth, int& screenHeight) const override {
        width = screenWidth = eng::Screen::width();
        height = screenHeight = eng::Screen::height();
    }

    int quits = 0;
};

class DriverTest : public ::testing::Test {
protected:
    // The screen gets its size before the scene is built for it. With 200 by 200 the button fills
    // the left half and the label the right half, so the coordinates in the tests can be worked
    // out by hand.
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        eng::PointerDispatcher::Instance().Reset();
        klondike::DriverRegistry::Instance().Clear();
        eng::Screen::SetSize(200, 200);
        BuildScene();
    }
    // Later tests in the same process see the same singletons, so the scene and the registered
    // callbacks are dropped and the screen returns to 1080 by 2340.
    void TearDown() override {
        eng::Engine::Instance().Reset();
        klondike::DriverRegistry::Instance().Clear();
        eng::Screen::SetSize(1080, 2340);
    }

    // Root (the whole screen)
    //   Panel / OK (a button, left half)     Other / Box / OK (a label, right half)
    //   Hidden (inactive) / Secret
    void BuildScene() {
        // Place takes an object's centre in world coordinates and then its size: the button at
        // {50, 100} sized {100, 200} spans x from 0 to 100.
        GameObject* root = Place("Root", nullptr, {100, 100}, {200, 200});
        GameObject* panel = Place("Panel", root, {50, 100}, {100, 200});
        GameObject* ok = Place("OK", panel, {50, 100}, {100, 200});
        ok->AddComponent<eng::Image>();
        auto* button = ok->AddComponent<eng::Button>();
        // The callback captures the fixture, so the button must not outlive it. The engine reset
        // in TearDown removes the scene first.
        button->onClick.Add([this] { ++clicks; });
        GameObject* other = Place("Other", root, {150, 100}, {100, 200});
        GameObject* box = Place("Box", other, {150, 100}, {100, 200});
        // The second object named OK makes the bare name ambiguous, and the Box above it gives a
        // path with a level that a target may leave out.
        GameObject* label = Place("OK", box, {150, 100}, {100, 200});
        label->AddComponent<eng::Text>()->SetText("125");
        label->GetComponent<eng::Text>()->SetColor({1, 0.5f, 0, 1});
        GameObject* hidden = Place("Hidden", root, {0, 0}, {10, 10});
        Place("Secret", hidden, {0, 0}, {10, 10});
        // Secret stays active itself but is hidden through its parent, which tells lookups that
        // need a shown object from those that do not.
        hidden->SetActive(false);
    }
    GameObject* Place(const char* name, GameObject* parent, eng::Vec2 world, eng::Vec2 size) {
        GameObject* object = GameObject::Create(name, parent);
        object->SetSize(size);
        object->SetPosition(world);
        return object;
    }

    // Runs the lines and returns every answer.
    std::vector<Json> Run(const std::string& lines, klondike::Driver::Outcome* last = nullptr) {
        std::istringstream in(lines);
        std::ostringstream out;
        std::string line;
        klondike::Driver::Outcome outcome = klondike::Driver::Outcome::Continue;
        // Stops after the first outcome other than Continue, so lines behind a quit or kill are
        // never executed, and a caller can prove it by counting answers.
        while (std::getline(in, line) && outcome == klondike::Driver::Outcome::Continue) {
            outcome = driver.Execute(line, out);
        }
        if (last) *last = outcome;
        std::vector<Json> answers;
        // The collected output is split into lines again, each of which must be a whole JSON
        // document: parse throws on anything else and so fails the test.
        std::istringstream produced(out.str());
        while (std::getline(produced, line)) answers.push_back(Json::parse(line));
        return answers;
    }
    // For commands that must answer exactly once. With no answer it records the failure and
    // returns a null value instead of reading the first element of an empty list.
    Json One(const std::string& line) {
        auto answers = Run(line);
        EXPECT_EQ(answers.size(), 1u) << line;
        return answers.empty() ? Json() : answers[0];
    }

    // The host is declared before the driver because members are built in this order and the
    // driver takes a reference to it.
    FakeHost host;
    klondike::Driver driver{host};
    int clicks = 0;
};

TEST_F(DriverTest, NamePathsMatchExactlyOneActiveObject) {
    struct Case {
        const char* target;
        const char* found;  // null: no object
        // Paths are offered only when a name is ambiguous. An object that is hidden or does not
        // exist gives an error with an empty list.
        std::size_t candidates;
    };
    const Case cases[] = {
        {"Root/Panel/OK", "Root/Panel/OK", 0},
        {"Panel/OK", "Root/Panel/OK", 0},
        {"Other/OK", "Root/Other/Box/OK", 0},  // any depth below the previous segment
        {"OK", nullptr, 2},
        {"Root/OK", nullptr, 2},
        {"Hidden", nullptr, 0},
        {"Root/Secret", nullptr, 0},
        {"Root//OK", nullptr, 0},
        {"Nope", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        const klondike::TargetLookup lookup = klondike::ResolveTarget(c.target);
        // Success and failure exclude each other: a found object must have the expected full path,
        // and a missing one must come with a reason.
        if (c.found) {
            ASSERT_NE(lookup.object, nullptr) << c.target << ": " << lookup.error;
            EXPECT_EQ(lookup.object->Path(), c.found);
        } else {
            EXPECT_EQ(lookup.object, nullptr) << c.target;
            EXPECT_FALSE(lookup.error.empty()) << c.target;
        }
        EXPECT_EQ(lookup.candidates.size(), c.candidates) << c.target;
    }
}

TEST_F(DriverTest, BoardTargetsGoThroughTheRegistry) {
    // Until a resolver is registered for them, all board targets fail with the same message,
    // whether or not they carry a name after a colon.
    for (const char* target : {"card:H12", "column:3", "foundation:0", "stock", "waste"}) {
        EXPECT_EQ(klondike::ResolveTarget(target).error, "no board") << target;
    }
    // The resolver receives only the part after the colon, H12 for card:H12, and reports a failure
    // through the error text along with a null result. Registering card leaves the other kinds
    // unresolved, as the column check below shows.
    klondike::DriverRegistry::Instance().SetTargetResolver(
        "card", [](std::string_view name, std::string& error) -> GameObject* {
            if (name == "H12") return eng::Scene::Current().FindAll("Panel", false).front();
            error = "no card " + std::string(name);
            return nullptr;
        });
    EXPECT_EQ(klondike::ResolveTarget("card:H12").object->name(), "Panel");
    EXPECT_EQ(klondike::ResolveTarget("card:X").error, "no card X");
    EXPECT_EQ(klondike::ResolveTarget("column:1").error, "no board");
    const Json tap = One("tap card:H12");
    EXPECT_TRUE(tap["ok"]) << tap;
    // The target resolves to Panel, but its centre at 50, 100 is covered by its child, the button.
    // The answer names the object that took the tap and not the one asked for.
    EXPECT_EQ(tap["hit"], "Root/Panel/OK");
}

TEST_F(DriverTest, TapsReachTheObjectOnTopThroughTheDispatcher) {
    Json tap = One("tap Root/Panel/OK");
    EXPECT_TRUE(tap["ok"]);
    EXPECT_EQ(tap["hit"], "Root/Panel/OK");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tap["cmd"], "tap");

    tap = One("tapat 150 100");  // the label: hit-testable, but nothing there takes a click
    EXPECT_TRUE(tap["ok"]);
    EXPECT_TRUE(tap["hit"].is_null());

    // The move to x 60 stays inside the button, which ends at 100, so the release still counts as
    // a click and brings the total to 2.
    const auto phases = Run("down Root/Panel/OK\nmove 60 100\nup");
    ASSERT_EQ(phases.size(), 3u);
    EXPECT_EQ(phases[0]["hit"], "Root/Panel/OK");
    EXPECT_EQ(phases[2]["hit"], "Root/Panel/OK");
    EXPECT_EQ(clicks, 2);
    // The release above ended the press, so a second one has nothing to let go of.
    EXPECT_FALSE(One("up")["ok"]) << "no pointer is down";
    const auto atPoint = Run("down 50 100\nup");  // a screen point instead of a target
    ASSERT_EQ(atPoint.size(), 2u);
    EXPECT_EQ(atPoint[0]["hit"], "Root/Panel/OK") << atPoint[0];
    EXPECT_EQ(clicks, 3);

    // The pointer goes from the button's centre at x 50 to the label's at x 150, leaving the
    // button on the way, so the click count stays at 3.
    const Json drag = One("drag Root/Panel/OK Other/OK 0.1");
    EXPECT_TRUE(drag["ok"]) << drag;
    EXPECT_EQ(clicks, 3) << "a drag is not a click";
}

TEST_F(DriverTest, ClockCommandsAdvanceWholeFrames) {
    Json answer = One("wait 1");
    EXPECT_EQ(answer["frame"], 60);
    EXPECT_NEAR(answer["t"].get<double>(), 1.0, 1e-6);
    answer = One("frames 3");
    EXPECT_EQ(answer["frame"], 63);
    // 0.02 seconds at 60 frames a second is 1.2 frames, which becomes one: frame 63 moves to 64.
    answer = One("wait 0.02");  // rounded to whole frames
    EXPECT_EQ(answer["frame"], 64);
    EXPECT_EQ(One("key back")["ok"], true);
    EXPECT_EQ(eng::Time::frameCount(), 66) << "back key down one frame, up the next";
    EXPECT_EQ(One("key ctrl+z")["ok"], true);
    EXPECT_EQ(eng::Time::frameCount(), 68) << "a chord too";
    answer = One("background 0.05");
    EXPECT_TRUE(answer["ok"]);
    // 0.05 seconds counts as three frames and one more follows, so the answer reports frame 72.
    EXPECT_EQ(answer["frame"], 68 + 3 + 1);
    answer = One("window");  // without a window it reports the screen
    EXPECT_EQ(answer["width"], 200);
    EXPECT_EQ(answer["screen"], Json::array({200, 200}));
}

// In the window an idle frame waits for input, which the driver's own events do not
// bring: every frame a command runs there must come with a deadline.
TEST(DriverWindowTest, EveryFrameInTheWindowHasADeadline) {
    // Counts the two ways a driver can ask for a frame. Both run the same virtual frame, so only
    // the choice between them differs, and the true realClock is what makes the driver treat this
    // host as a window.
    class WindowHost : public FakeHost {
    public:
        void RunFrame() override {
            ++unbounded;
            FakeHost::RunFrame();
        }
        void RunFrameBy(std::chrono::steady_clock::time_point deadline) override {
            // Keeps the greatest distance between a deadline and the moment of the call, since a
            // deadline far in the future would hold up the commands almost as much as none.
            longest = std::max(longest, deadline - std::chrono::steady_clock::now());
            ++bounded;
            FakeHost::RunFrame();
        }
        bool realClock() const override { return true; }
        int unbounded = 0;
        int bounded = 0;
        std::chrono::steady_clock::duration longest{};
    };
    // This test does not use the fixture, so it sets up the engine and screen itself and restores
    // them at the end. The scene stays empty, as only the frames matter.
    eng::Log::SetEcho(false);
    eng::Engine::Instance().Reset();
    eng::Screen::SetSize(200, 200);
    WindowHost host;
    klondike::Driver driver{host};
    std::ostringstream out;
    for (const char* line : {"tapat 10 10", "frames 3", "key back", "down 5 5", "move 8 8", "up", "wait 0.05"}) {
        driver.Execute(line, out);
    }
    EXPECT_EQ(host.unbounded, 0);
    // Guards the zero above, which would also hold if the commands had run no frames at all.
    EXPECT_GT(host.bounded, 8);
    EXPECT_LE(host.longest, std::chrono::seconds(1));
    eng::Engine::Instance().Reset();
    eng::Screen::SetSize(1080, 2340);
}

TEST_F(DriverTest, EveryMistakeAnswersWithAReason) {
    // Covers missing, surplus, malformed and out-of-range arguments, unknown, ambiguous or hidden
    // targets, unknown commands, and requests the host refuses. For instance 99999999999 exceeds
    // the 32-bit maximum of 2147483647, and 1e40 exceeds the largest float, about 3.4e38.
    const char* mistakes[] = {
        "wait",           "wait -1",       "wait 1e9",         "wait nan",         "wait 1 2",
        "frames 1.5",     "frames -2",     "tap",              "tap Nope",         "tap OK",
        "tapat 1",        "tapat a b",     "drag OK",          "drag Root/Panel/OK Nope",
        "drag Root/Panel/OK Other/OK -1",  "down",             "move 1",           "key home",
        "key",            "background",    "background 99999", "node",             "node Hidden",
        "find",           "screenshot",    "screenshot fail.png", "setpref k",     "setpref k int x",
        "setpref k int 99999999999",       "setpref k float 1e40", "setpref k bool 1", "delpref",
        "log x",          "log 1 2",       "state now",        "quit now",         "flip",
        "key ctrl+",      "key z+ctrl",    "key ctrl+z now",   "window 100",       "window 0 100",
        "window 100 100", "window a b",
        "\xff\xfe garbage",
    };
    // One also parses each answer, so the line with invalid UTF-8 must still produce valid JSON
    // with a text in cmd.
    for (const char* line : mistakes) {
        const Json answer = One(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
        EXPECT_TRUE(answer["cmd"].is_string()) << line;
    }
    const Json ambiguous = One("node OK");
    EXPECT_EQ(ambiguous["candidates"], Json::array({"Root/Panel/OK", "Root/Other/Box/OK"}));
    // "quit now" is among the mistakes, so a quit with a surplus word must not reach the host.
    EXPECT_EQ(host.quits, 0);
}

TEST_F(DriverTest, NodeReportsTheFieldsThatApply) {
    const Json button = One("node Root/Panel/OK");
    EXPECT_EQ(button["path"], "Root/Panel/OK");
    EXPECT_EQ(button["active"], true);
    EXPECT_EQ(button["world"], Json::array({50.0, 100.0}));
    // The rect is left, top, width and height in screen pixels: the centre 50, 100 less half of
    // 100 by 200 gives 0, 0.
    EXPECT_EQ(button["rect"], Json::array({0.0, 0.0, 100.0, 200.0}));
    EXPECT_EQ(button["interactable"], true);
    EXPECT_EQ(button["raycast"], true);
    // Fields of components the object lacks are left out entirely, not reported as null or false.
    EXPECT_FALSE(button.contains("text"));
    EXPECT_FALSE(button.contains("isOn"));

    const Json label = One("node Other/OK");
    EXPECT_EQ(label["text"], "125");
    EXPECT_EQ(label["color"], Json::array({1.0, 0.5, 0.0, 1.0}));
    EXPECT_FALSE(label.contains("interactable"));

    // Box had no toggle until now, so the isOn in the next answer can come only from the component
    // added here.
    eng::Scene::Current().FindAll("Box", false).front()->AddComponent<eng::Toggle>()->SetIsOn(true);
    EXPECT_EQ(One("node Box")["isOn"], true);

    const Json found = One("find Secret");
    EXPECT_EQ(found["matches"], Json::array({"Root/Hidden/Secret"})) << "find sees inactive objects";
}

TEST_F(DriverTest, StateCollectsTheProviders) {
    Json state = One("state");
    // With no provider registered the fields are still present, with an empty list, the host's
    // locale and a null for music, so a reader need not test for them.
    EXPECT_EQ(state["panels"], Json::array());
    EXPECT_EQ(state["locale"], "de");
    EXPECT_TRUE(state["music"].is_null());
    auto& registry = klondike::DriverRegistry::Instance();
    const int id = registry.AddStateProvider([](nlohmann::ordered_json& s) {
        s["gameState"] = "GamePlay";
        s["locale"] = "fr";
    });
    registry.AddStateProvider([](nlohmann::ordered_json&) { throw std::runtime_error("broken provider"); });
    state = One("state");
    EXPECT_FALSE(state["ok"]) << "a provider that throws fails the answer, not the process";
    // Clear removes the throwing provider too. Without it the next state would fail again.
    registry.Clear();
    registry.AddStateProvider([](nlohmann::ordered_json& s) { s["gameState"] = "GamePlay"; });
    state = One("state");
    EXPECT_EQ(state["gameState"], "GamePlay");
    (void)id;
}

TEST_F(DriverTest, PreferencesCanBeReadWrittenAndDeleted) {
    // Preferences belong to the process, so values left by other tests are removed first, and this
    // test's own at the end.
    eng::PlayerPrefs::DeleteAll();
    // The two spaces in the name must survive, so a string value is the rest of the line and not a
    // list of words. A string with no value at all is stored as empty.
    const auto answers = Run(
        "setpref coins int 250\nsetpref name string hello  big world\nsetpref ratio float 0.5\n"
        "setpref empty string\ndelpref ratio\nprefs");
    ASSERT_EQ(answers.size(), 6u);
    for (const Json& a : answers) EXPECT_TRUE(a["ok"]) << a;
    EXPECT_EQ(answers[4]["existed"], true);
    const Json prefs = answers[5]["prefs"];
    EXPECT_EQ(prefs["coins"], Json({{"int", 250}}));
    EXPECT_EQ(prefs["name"], Json({{"string", "hello  big world"}}));
    EXPECT_EQ(prefs["empty"], Json({{"string", ""}}));
    EXPECT_FALSE(prefs.contains("ratio"));
    eng::PlayerPrefs::DeleteAll();
}

TEST_F(DriverTest, CommentsBlanksQuitKillAndExtraCommands) {
    klondike::Driver::Outcome outcome;
    EXPECT_TRUE(Run("\n   \n# a comment\n", &outcome).empty());
    EXPECT_EQ(outcome, klondike::Driver::Outcome::Continue);
    // Kill differs from quit in two ways: it gives no answer and does not call the host's Quit.
    EXPECT_TRUE(Run("kill", &outcome).empty());
    EXPECT_EQ(outcome, klondike::Driver::Outcome::Kill);
    EXPECT_EQ(host.quits, 0);
    const auto quit = Run("quit\nstate", &outcome);
    ASSERT_EQ(quit.size(), 1u) << "nothing runs after quit";
    EXPECT_TRUE(quit[0]["ok"]);
    EXPECT_EQ(outcome, klondike::Driver::Outcome::Quit);
    EXPECT_EQ(host.quits, 1);

    // A registered command gets the rest of its line as one string, fills in the answer and can
    // run frames through the context. An exception it throws turns into an answer with ok false.
    klondike::DriverRegistry::Instance().SetCommand(
        "ads", [](std::string_view args, nlohmann::ordered_json& answer, klondike::DriverCommandContext& context) {
            if (args == "boom") throw std::runtime_error("boom");
            context.RunFrames(2);
            answer["args"] = std::string(args);
        });
    const Json ads = One("ads set fill=0");
    EXPECT_EQ(ads["args"], "set fill=0");
    // No earlier command in this test ran a frame, so the count is exactly the two that the
    // command asked for.
    EXPECT_EQ(eng::Time::frameCount(), 2);
    EXPECT_EQ(One("ads boom")["ok"], false);

    std::istringstream in("log 1\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out), klondike::Driver::Outcome::Quit) << "the end of input quits";
    // Reaching the end of input calls the host's Quit just as the command did, hence the second
    // count.
    EXPECT_EQ(host.quits, 2);
}

TEST_F(DriverTest, RandomLinesAlwaysGetOneJsonAnswer) {
    std::mt19937 random(1234);
    const std::vector<std::string> words = {"wait",  "frames", "tap",   "tapat", "drag",       "down", "move",
                                            "up",    "key",    "state", "node",  "find",       "log",  "prefs",
                                            "setpref", "delpref", "background", "screenshot", "x", "\xc3\x28"};
    // Mixes valid values with ones at the edge of number parsing, such as overflow, nan,
    // hexadecimal and a leading plus, along with an empty path segment and an invalid byte.
    const std::vector<std::string> args = {"0", "1", "-1", "0.01", "abc", "1e309", "nan", "Root/Panel/OK", "OK",
                                           "card:H1", "stock", "//", "back", "int", "string", "float", "\xff", "fail.png",
                                           "999999999999999999999", "0x10", "+2"};
    for (int i = 0; i < 400; ++i) {
        std::string line;
        // Every fourth line is raw bytes, and the others join known words with up to three
        // arguments to get past the command name. Raw lines go straight to Execute, so they may
        // even contain a newline.
        if (i % 4 == 0) {
            const int length = static_cast<int>(random() % 40);
            for (int k = 0; k < length; ++k) line += static_cast<char>(random() % 256);
        } else {
            line = words[random() % words.size()];
            const int count = static_cast<int>(random() % 4);
            for (int k = 0; k < count; ++k) line += " " + args[random() % args.size()];
        }
        if (line.find("background") == 0 && line.find("1") != std::string::npos) continue;  // would sleep
        std::ostringstream out;
        const klondike::Driver::Outcome outcome = driver.Execute(line, out);
        const std::string text = out.str();
        if (text.empty()) continue;  // blank, comment or kill
        // Exactly one newline means that text echoed from the input is escaped and cannot break
        // the one-line answer.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << line;
        const Json answer = Json::parse(text, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << line;
        EXPECT_TRUE(answer.contains("cmd") && answer.contains("ok")) << line;
        EXPECT_NE(outcome, klondike::Driver::Outcome::Kill);
    }
}

}  // namespace
