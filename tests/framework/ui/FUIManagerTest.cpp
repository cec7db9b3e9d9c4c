/*
 * Drives a real FUIManager through engine frames and checks which panel hooks and listener calls
 * happen, and in what order. The fixture writes a small content folder and puts a ResMgr and a
 * manager into the scene; a typical test then queues requests, runs frames and compares the shared
 * journal with the expected lines. ShowUI, HideUI, CreateUI and DestroyUI take effect in later
 * frames, so their results can be checked after Frames or Settle, not right after the call. Panel
 * numbers count constructions: a loaded template takes #1, so the first copy made from it is #2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <any>
#include <string>
#include <vector>

#include "framework/resources/ResMgr.h"
#include "framework/ui/FUIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/resources/LayoutLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/setup/BuiltinComponents.h"
#include "platform/ui/Image.h"
#include "tests/support/PngFile.h"
#include "tests/framework/resources/ContentFolder.h"

namespace {

using Framework::BaseUI;
using Framework::FUIManager;
using Framework::PanelType;

// Panels and listeners write to this one list, so the order between a panel's hooks and a
// listener's answer can be checked too.
std::vector<std::string> journal;

// Notes every hook as "#<instance> <hook>", instances numbered in creation order.
class TestPanel : public eng::ComponentOf<TestPanel, BaseUI> {
public:
    static constexpr const char* kTypeName = "TestPanel";
    // Counts constructions, templates included. SetUp puts it back to 0; otherwise the literal
    // numbers in the expected lines would depend on which tests ran before.
    static inline int made = 0;

    TestPanel() : id(++made) {}
    // A panel made from a template comes through here. It takes a fresh number instead of the
    // source's, so the journal can tell a copy from its template and from later copies.
    TestPanel(const TestPanel& other) : ComponentOf(other), id(++made) {}

    // Here and in the hooks down to OnHide the base runs first, so a journal line means that the
    // base's part of that hook has already finished.
    void OnAwake() override {
        BaseUI::OnAwake();
        Note("awake");
    }
    void OnShowEnable() override {
        BaseUI::OnShowEnable();
        Note("enable");
    }
    void OnHideDisable() override {
        BaseUI::OnHideDisable();
        Note("disable");
    }
    void OnInit() override {
        BaseUI::OnInit();
        // Name and parent are read at the moment of the call. A copy is initialised while it still
        // has its template's name and no parent, hence "init as PanelATemplate under -"; it is
        // renamed and placed under the manager afterwards.
        eng::GameObject* parent = gameObject()->parent();
        Note("init as " + gameObject()->name() + " under " + (parent ? parent->name() : "-"));
    }
    void OnShow(const std::any& param) override {
        BaseUI::OnShow(param);
        // any_cast throws when the parameter holds something other than an int, so tests pass an
        // int or nothing. An empty parameter is noted as "-".
        Note("show " + (param.has_value() ? std::to_string(std::any_cast<int>(param)) : std::string("-")));
    }
    void OnHide() override {
        BaseUI::OnHide();
        Note("hide");
    }
    void OnDestroy() override { Note("destroy"); }

    const int id;

private:
    void Note(const std::string& hook) const { journal.push_back("#" + std::to_string(id) + " " + hook); }
};

// Notes the panel's own UIName, so a "finish PanelA" line also proves that the name was set before
// the listener was told.
struct Listener : ILoadUIListener {
    void FiniSh(BaseUI* ui) override { journal.push_back("finish " + ui->UIName); }
    void Failure(const std::string& name) override { journal.push_back("failure " + name); }
};

// A listener whose life ends with its game object. Both answers write the same line, which the
// test then expects not to find.
struct DyingListener : eng::Component, ILoadUIListener {
    void FiniSh(BaseUI*) override { journal.push_back("dead listener told"); }
    void Failure(const std::string&) override { journal.push_back("dead listener told"); }
};

class FUIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        eng::Engine::Instance().Reset();
        eng::ComponentRegistry::Register<TestPanel>();
        // Cleared after the engine reset, so a hook that runs during the reset cannot leave a line
        // in the new test's journal.
        journal.clear();
        TestPanel::made = 0;
        // Maps panel names to layout paths. "Missing" is listed but gets no layout below, so its
        // load fails although the name is known.
        content.WriteTables({{"Config/res_ui",
                              {{"PanelA", "Prefabs/UI/PanelA"},
                               {"Sleeper", "Prefabs/UI/Sleeper"},
                               {"Plain", "Prefabs/UI/Plain"},
                               {"Missing", "Prefabs/UI/Missing"}}}});
        content.WriteLayout("Prefabs/UI/PanelA", "PanelATemplate", "TestPanel");
        // The last argument saves this template inactive. The empty component name on the next
        // line gives a template that loads but carries no panel.
        content.WriteLayout("Prefabs/UI/Sleeper", "SleeperTemplate", "TestPanel", false);
        content.WriteLayout("Prefabs/UI/Plain", "PlainTemplate", "");
        // Loading() uses ResMgr::Instance() without a null check, so this object must exist before
        // a test calls Settle.
        eng::GameObject::Create("Main")->AddComponent<Framework::ResMgr>();
        ui = eng::GameObject::Create("UIRoot")->AddComponent<FUIManager>();
    }
    // Runs before the fixture's members are destroyed, so the scene is cleared while the content
    // folder and the listener still exist.
    void TearDown() override { eng::Engine::Instance().Reset(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    static PanelType Type() { return PanelType::Of<TestPanel>(); }
    // Gives null both for an unregistered name and for a panel that is not a TestPanel.
    TestPanel* Registered(const std::string& name) const { return dynamic_cast<TestPanel*>(ui->GetBaseUI(name)); }
    // Runs frames until the queue is empty and no load is pending.
    void Settle() const {
        // Both conditions are needed: while a template loads, the queue can be empty although the
        // show step has yet to be added. The cap of 20 frames ends the wait if a load never
        // completes, and the test's own checks then fail.
        for (int i = 0; i < 20 && (ui->PendingCommandCount() > 0 || Loading()); ++i) Frames(1);
    }
    static bool Loading() {
        Framework::ResMgr* res = Framework::ResMgr::Instance();
        return res->InFlightCount() + res->WaitingCount() > 0;
    }

    testing_content::ContentFolder content;
    FUIManager* ui = nullptr;
    Listener listener;
};

TEST_F(FUIManagerTest, NewPanelIsMadePlacedRegisteredAndShownInHookOrder) {
    EXPECT_EQ(FUIManager::Instance(), ui);
    ui->ShowUI("PanelA", Type(), &listener, 5);
    Frames(2);
    EXPECT_TRUE(journal.empty());  // create step, then the template load
    Frames(1);
    // With nothing else queued, making the copy, answering the listener and showing the panel all
    // fall into the third frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"#2 awake", "#2 enable", "#2 init as PanelATemplate under -",
                                                 "finish PanelA", "#2 show 5"}));
    TestPanel* panel = Registered("PanelA");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UIName, "PanelA");
    EXPECT_EQ(panel->gameObject()->name(), "PanelA");
    EXPECT_EQ(panel->gameObject()->parent(), ui->gameObject());
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
}

TEST_F(FUIManagerTest, PanelSavedInactiveIsCreatedWhenShown) {
    ui->ShowUI("Sleeper", Type(), &listener);
    Settle();
    // An inactive copy gets no creation hooks until the show step activates it.
    EXPECT_EQ(journal, (std::vector<std::string>{"#2 init as SleeperTemplate under -", "finish Sleeper", "#2 awake",
                                                 "#2 enable", "#2 show -"}));
}

// The show step is queued once the panel exists, not when ShowUI is called. Frame 1 runs the
// create step and starts the load, frame 2 runs the hide, which finds no panel, and after the load
// the show step runs last. The panel therefore ends up visible.
TEST_F(FUIManagerTest, HideQueuedRightAfterShowOfNewPanelRunsFirstAndDoesNothing) {
    ui->ShowUI("PanelA", Type(), &listener);
    ui->HideUI("PanelA");
    Settle();
    TestPanel* panel = Registered("PanelA");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(journal.back(), "#2 show -");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "#2 hide"), 0);
}

// Neither request finds a registered panel, so both wait for the template and each makes a copy.
// The second copy replaces the first under the same name, and both show steps then reach the
// registered one, with 1 and with 2. The first copy stays a child of the manager but is never
// shown.
TEST_F(FUIManagerTest, TwoShowsBeforeCreationMakeTwoCopiesAndShowTheLaterTwice) {
    ui->ShowUI("PanelA", Type(), &listener, 1);
    ui->ShowUI("PanelA", Type(), &listener, 2);
    Settle();
    ASSERT_EQ(ui->gameObject()->childCount(), 2u);
    TestPanel* registered = Registered("PanelA");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->gameObject(), ui->gameObject()->child(1));  // the later-made copy
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "#" + std::to_string(registered->id) + " show 1"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "#" + std::to_string(registered->id) + " show 2"), 1);
    TestPanel* earlier = ui->gameObject()->child(0)->GetComponent<TestPanel>();
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [&](const std::string& line) {
                                return line.rfind("#" + std::to_string(earlier->id) + " show", 0) == 0;
                            }),
              0);
}

TEST_F(FUIManagerTest, ShowOfRegisteredPanelTellsListenerThenShowsWithNewParameter) {
    ui->ShowUI("PanelA", Type(), &listener, 1);
    Settle();
    ui->HideUI("PanelA");
    Frames(1);
    // Drops the lines from creation and hiding, so the comparison below covers the second show
    // alone.
    journal.clear();
    ui->ShowUI("PanelA", Type(), &listener, 9);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"finish PanelA", "#2 enable", "#2 show 9"}));
}

TEST_F(FUIManagerTest, OneCommandRunsPerFrameInRequestOrder) {
    ui->ShowUI("PanelA", Type(), &listener);
    Settle();
    journal.clear();
    ui->HideUI("PanelA");
    ui->ShowUI("PanelA", Type(), &listener, 3);
    ui->HideUI("PanelA");
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        sizes.push_back(journal.size());
    }
    // Running totals after each frame: the hide writes 2 lines, the show adds 3 (finish, enable,
    // show) to make 5, and the second hide adds 2 to make 7.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 5, 7}));
    EXPECT_EQ(journal, (std::vector<std::string>{"#2 disable", "#2 hide", "finish PanelA", "#2 enable", "#2 show 3",
                                                 "#2 disable", "#2 hide"}));
}

TEST_F(FUIManagerTest, CreateAndShowFindingThePanelMadeMeanwhileOnlyTellsTheListener) {
    ui->ShowUI("PanelA", Type(), &listener, 1);
    // The two hides are padding. They take up frames while the template loads, so the second
    // create request is still queued when the panel appears; without them it would make a second
    // copy, as in the test with two shows.
    ui->HideUI("Elsewhere");
    ui->HideUI("Elsewhere");
    ui->ShowUI("PanelA", Type(), &listener, 2);  // not registered yet: CreateAndShow
    Settle();
    EXPECT_EQ(ui->gameObject()->childCount(), 1u);
    // Skips the awake, enable and init lines. The second "finish" is the later request's whole
    // effect: its parameter 2 never reaches the panel, while the first request's show step, queued
    // behind it, still brings 1.
    EXPECT_EQ(std::vector<std::string>(journal.begin() + 3, journal.end()),
              (std::vector<std::string>{"finish PanelA", "finish PanelA", "#2 show 1"}));
}

TEST_F(FUIManagerTest, CreateUIMakesThePanelWithoutShowingIt) {
    ui->CreateUI("Sleeper", Type(), &listener);
    Settle();
    // No awake or enable line appears, because the template was saved inactive and nothing has
    // activated the copy.
    EXPECT_EQ(journal, (std::vector<std::string>{"#2 init as SleeperTemplate under -", "finish Sleeper"}));
    ASSERT_NE(Registered("Sleeper"), nullptr);
    EXPECT_FALSE(Registered("Sleeper")->gameObject()->activeSelf());
}

TEST_F(FUIManagerTest, DestroyedPanelIsMadeAfreshFromTheCachedTemplate) {
    ui->ShowUI("PanelA", Type(), &listener);
    Settle();
    ui->DestroyUI("PanelA");
    Frames(1);
    EXPECT_EQ(ui->GetBaseUI("PanelA"), nullptr);
    EXPECT_EQ(journal.back(), "#2 destroy");
    journal.clear();
    ui->ShowUI("PanelA", Type(), &listener, 4);
    Frames(1);  // the create step finds the template cached and makes the panel at once
    EXPECT_FALSE(Loading());
    EXPECT_NE(Registered("PanelA"), nullptr);
    // Making the panel used up the previous frame's single command, so the show step needs this
    // one.
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"#3 awake", "#3 enable", "#3 init as PanelATemplate under -",
                                                 "finish PanelA", "#3 show 4"}));
    EXPECT_EQ(ui->gameObject()->childCount(), 1u);
}

// Runs the ways creation can fail, with the last ShowUI argument on and off. That flag decides
// whether the listener hears of the failure; in both settings nothing may stay registered or
// placed under the manager.
TEST_F(FUIManagerTest, FailedCreationTellsTheListenerOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool createCanCall;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Missing", true, {"failure Missing"}},   // no file
        {"Unlisted", true, {"failure Unlisted"}}, // not in the tables
        {"Plain", true, {"failure Plain"}},       // no panel component on the template
        {"Missing", false, {}},
        {"Plain", false, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        ui->ShowUI(c.name, Type(), &listener, {}, c.createCanCall);
        Settle();
        Frames(1);  // lets a discarded copy be freed
        EXPECT_EQ(journal, c.expected) << c.name << " " << c.createCanCall;
        EXPECT_EQ(ui->GetBaseUI(c.name), nullptr) << c.name;
        EXPECT_EQ(ui->gameObject()->childCount(), 0u) << c.name;
        // The "Plain" template does load, so a copy may exist before the missing panel is noticed.
        // Searching by the template's name catches a copy left outside the manager, which the
        // child count would miss.
        EXPECT_TRUE(eng::Scene::Current().FindAll("PlainTemplate").empty()) << c.name;
    }
}

TEST_F(FUIManagerTest, RequestsForUnregisteredNamesDoNothing) {
    // Empties the log again after SetUp, so the last check sees just what the two requests cause.
    eng::Log::ClearRecent();
    ui->HideUI("Nobody");
    ui->DestroyUI("Nobody");
    Frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(eng::Log::Recent(10).empty());
}

TEST_F(FUIManagerTest, ManagerIsTheDefaultListener) {
    ui->ShowUI("PanelA", Type());
    ui->ShowUI("Missing", Type());
    Settle();
    int finished = 0;
    int failed = 0;
    for (const auto& line : eng::Log::Recent(50)) {
        // Each comparison adds 0 or 1, so the sums count the matching lines. One panel that
        // succeeds and one that fails must give exactly one of each.
        finished += line.level == eng::LogLevel::Info && line.text == FUIManager::LOG_FINISH;
        failed += line.level == eng::LogLevel::Info && line.text == FUIManager::LOG_FAILURE;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(FUIManagerTest, ListenerThatDiesBeforeItsAnswerIsNotTold) {
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    ui->ShowUI("PanelA", Type(), holder->AddComponent<DyingListener>());
    // The holder goes before a frame has run, so the request is still queued when its listener
    // dies. The manager must drop the answer but carry on with the panel.
    eng::Destroy(holder);
    Settle();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dead listener told"), 0);
    EXPECT_NE(Registered("PanelA"), nullptr);  // the panel is still made and shown
    EXPECT_EQ(journal.back(), "#2 show -");
}

TEST_F(FUIManagerTest, RegistryAddsReplacesAndRemovesByName) {
    ui->ShowUI("PanelA", Type(), &listener);
    Settle();
    TestPanel* first = Registered("PanelA");
    TestPanel* other = eng::GameObject::Create("Other")->AddComponent<TestPanel>();
    // Both panels now have the same UIName, so adding the second replaces the first. It also means
    // RemoveUI cannot go by name alone: it must compare the panel itself, or removing the first
    // would unregister the second.
    other->UIName = "PanelA";
    ui->AddUI(other);
    EXPECT_EQ(ui->GetBaseUI("PanelA"), other);
    ui->RemoveUI(first);  // not the registered one: nothing changes
    EXPECT_EQ(ui->GetBaseUI("PanelA"), other);
    ui->RemoveUI(other);
    EXPECT_EQ(ui->GetBaseUI("PanelA"), nullptr);
    // A null panel must be accepted without a crash; there is nothing further to check.
    ui->AddUI(nullptr);
}

TEST_F(FUIManagerTest, PanelBaseHooksShowHideAndLogResets) {
    TestPanel* panel = eng::GameObject::Create("Loose")->AddComponent<TestPanel>();
    // Adding the component to an active object has already run creation hooks, and their lines are
    // not part of this check. The panel is #1 here because no template was loaded.
    journal.clear();
    panel->Hide();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    panel->Show(7);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    panel->UIInit();
    EXPECT_EQ(journal, (std::vector<std::string>{"#1 disable", "#1 hide", "#1 enable", "#1 show 7",
                                                 "#1 init as Loose under -"}));
    EXPECT_EQ(panel->CacheTransform(), panel->gameObject());
    panel->OnDayReset({});
    panel->OnWeekReset({});
    panel->OnMonthReset({});
    const auto lines = eng::Log::Recent(3);
    ASSERT_EQ(lines.size(), 3u);
    // The texts say daily, weekly and monthly reset. Recent returns them oldest first, in the
    // order of the calls above.
    EXPECT_EQ(lines[0].text, "每日重置");
    EXPECT_EQ(lines[1].text, "每周重置");
    EXPECT_EQ(lines[2].text, "每月重置");
}

// A panel that keeps its pictures while hidden (a screen shown for every deal).
class KeepingPanel : public eng::ComponentOf<KeepingPanel, BaseUI> {
public:
    static constexpr const char* kTypeName = "KeepingPanel";
    bool KeepsPicturesWhenHidden() const override { return true; }
};

// A panel that stops being shown lets its layout's pictures go, and the store drops
// those nothing else shows, so a screen visited once does not hold them for the rest of
// the run; shown again, it reads them afresh. A panel that keeps them does not.
TEST_F(FUIManagerTest, HiddenPanelLetsItsLayoutPicturesGoUnlessItKeepsThem) {
    // The layout text below names its components as strings, so Image and KeepingPanel must be
    // registered before it is instantiated.
    eng::RegisterBuiltinComponents();
    eng::ComponentRegistry::Register<KeepingPanel>();
    content.WriteBytes("Img/badge.png", test_support::MakePng(4, 4));
    for (const char* type : {"TestPanel", "KeepingPanel"}) {
        SCOPED_TRACE(type);
        // The single expectation that differs between the two passes: with TestPanel the picture
        // must go on hide, with KeepingPanel it must stay.
        const bool keeps = std::string(type) == "KeepingPanel";
        auto layout = eng::LayoutLoader::FromText(
            std::string(R"({"name": "Screen", "components": [{"type": ")") + type +
                R"("}], "children": [{"name": "Badge", "components": [{"type": "Image", "sprite": "Img/badge"}]}]})",
            "Test/Screen");
        ASSERT_NE(layout, nullptr);
        eng::GameObject* screen = eng::Instantiate(*layout, nullptr);
        auto* panel = screen->GetComponent<BaseUI>();
        auto* badge = screen->FindChild("Badge")->GetComponent<eng::Image>();
        ASSERT_TRUE(panel && badge);
        // A weak pointer watches the texture without keeping it alive. A shared one held here
        // would stop it from ever expiring and make the check after Hide meaningless.
        const std::weak_ptr<eng::Texture> shown = badge->sprite();  // as its first draw reads it
        ASSERT_FALSE(shown.expired());

        panel->Hide();
        EXPECT_EQ(badge->spritePending(), !keeps);
        EXPECT_EQ(shown.expired(), !keeps) << "the store holds it no longer";
        panel->Show();
        // Calling sprite() is what reads a pending picture again, so this also covers the panel
        // that let its picture go.
        ASSERT_NE(badge->sprite(), nullptr);
        EXPECT_FALSE(badge->sprite()->isPlaceholder()) << "read again on show";
        eng::Destroy(screen);
    }
}

}  // namespace

namespace {

TEST_F(FUIManagerTest, AnimationsScaleThePanelOverTime) {
    struct Case {
        // A plain function pointer, which the two static methods fit directly. The yoyo animation
        // takes a target scale as well, so a lambda without captures supplies it.
        void (*start)(eng::GameObject*);
        std::vector<std::pair<int, float>> scaleAfterFrames;
    };
    // Frame counts are totals from the start, not steps. The entry at 0 checks the scale set by
    // the call itself, before a frame has run: 0 for the show, 1 for the hide. The yoyo reaches
    // 1.5 at 60, is back at 1 at 120 and at 1.5 again at 180, which shows that it repeats.
    const Case cases[] = {
        {&FUIManager::OnShowAnimationUI, {{0, 0.0f}, {30, 1.0f}, {60, 1.0f}}},
        {&FUIManager::OnHieAnimationUI, {{0, 1.0f}, {30, 0.0f}}},
        {[](eng::GameObject* t) { FUIManager::OnDoYoyoAnimationUI(t, 1.5f); }, {{60, 1.5f}, {120, 1.0f}, {180, 1.5f}}},
    };
    for (const Case& c : cases) {
        eng::GameObject* panel = eng::GameObject::Create("Animated");
        c.start(panel);
        int done = 0;
        for (const auto& [frames, scale] : c.scaleAfterFrames) {
            // Runs just the difference to the last check: for the yoyo, 60 - 0, then 120 - 60,
            // then 180 - 120.
            Frames(frames - done);
            done = frames;
            EXPECT_NEAR(panel->localScale().x, scale, 1e-4) << "after " << frames << " frames";
            EXPECT_NEAR(panel->localScale().y, scale, 1e-4) << "after " << frames << " frames";
        }
        eng::Destroy(panel);
        Frames(1);
    }
    FUIManager::OnShowAnimationUI(nullptr);  // nothing to animate
}

}  // namespace

namespace {

TEST_F(FUIManagerTest, ManagerPlacedInASceneLayoutTakesItsObjectAsTheRoot) {
    eng::ComponentRegistry::Register<FUIManager>();
    // From the next frame on the fixture's `ui` points to a destroyed manager. The rest of the
    // test must use `placed` and avoid Settle and Registered, which both go through `ui`.
    eng::Destroy(ui->gameObject());
    Frames(1);
    EXPECT_EQ(FUIManager::Instance(), nullptr);
    auto layout = eng::LayoutLoader::FromText(R"({"name":"Canvas","components":[{"type":"FUIManager"}]})", "Scene");
    ASSERT_NE(layout, nullptr);
    eng::GameObject* root = eng::Instantiate(*layout);
    FUIManager* placed = FUIManager::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->UIRoot(), root);
    placed->ShowUI("PanelA", Type(), &listener);
    // A fixed number of frames in place of Settle. A new panel takes three frames from request to
    // show, so five are enough.
    for (int i = 0; i < 5; ++i) Frames(1);
    ASSERT_NE(placed->GetBaseUI("PanelA"), nullptr);
    EXPECT_EQ(placed->GetBaseUI("PanelA")->gameObject()->parent(), root);
}

}  // namespace
