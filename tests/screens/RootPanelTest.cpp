// The root panel: the sixteen show/hide events, the back-key rules, and the real root
// layout with the menu and game screens.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "screens/home/IBackKeyHandler.h"
#include "screens/home/PQMainHomePanel.h"
#include "screens/home/PQMainPanel.h"
#include "screens/home/PQUIPanel.h"
#include "screens/game/PQGamePanel.h"
#include "tests/screens/ScreenFixture.h"

namespace screentest {
namespace {

using Framework::BaseUI;
using Framework::EventSystem;

// A child screen that records what the root panel asks of it.
class StubScreen : public eng::ComponentOf<StubScreen, BaseUI>, public IBackKeyHandler {
public:
    // StubScreen and PlainScreen stand in for the real child screens, so the tests can count what
    // the root panel asks of each one without loading any layout.
    static constexpr const char* kTypeName = "StubScreen";
    void OnShow(const std::any& param) override {
        // The base class handles the show first, and the count then goes up by one for each OnShow
        // call rather than for each time the object becomes visible.
        BaseUI::OnShow(param);
        ++shows;
    }
    // Counts the call and closes itself, so a test can see both that the back action ran and that
    // the screen went away.
    void OnBackKey() override {
        ++backs;
        Hide();
    }
    int shows = 0;
    int backs = 0;
};

// A child screen with no back action of its own.
class PlainScreen : public eng::ComponentOf<PlainScreen, BaseUI> {
public:
    // It does not implement IBackKeyHandler, so the root panel has no OnBackKey to call on it and
    // must close it some other way.
    static constexpr const char* kTypeName = "PlainScreen";
};

// Builds a root panel by hand with one stub child for each entry of PQUIPanel::Children(). The
// same table drives the setup, the helpers and the loops in the tests, so a new entry is covered
// without editing them, unless it needs a back-key rule of its own.
class RootPanelTest : public ScreenFixture {
public:
    void SetUp() override {
        ScreenFixture::SetUp();
        eng::GameObject* object = eng::GameObject::Create("PQUIPanel", canvas);
        root = object->AddComponent<PQUIPanel>();
        // The children must exist under the root, with the names from the table, before UIInit and
        // Show run, because the tests expect ChildFor to find them by those names.
        for (const auto& child : PQUIPanel::Children()) {
            eng::GameObject* screen = eng::GameObject::Create(child.name, object);
            // The exit dialog gets the plain screen, which gives the tests one child without a
            // back action. Stub("PQExitPanel") is therefore null, and loops over the whole table
            // have to check for that.
            if (std::string(child.name) == "PQExitPanel") {
                screen->AddComponent<PlainScreen>();
            } else {
                screen->AddComponent<StubScreen>();
            }
            // Every child starts hidden, so whatever is visible after Show was opened by the root
            // panel itself.
            screen->SetActive(false);
        }
        root->UIInit();
        root->Show();
    }

    eng::GameObject* Screen(const std::string& name) const { return root->gameObject()->FindChild(name); }
    // Looks the child up again on each call and returns null when it carries no StubScreen. The
    // child itself must still exist, since the result of Screen is used unchecked.
    StubScreen* Stub(const std::string& name) const { return Screen(name)->GetComponent<StubScreen>(); }
    bool Visible(const std::string& name) const { return Screen(name)->activeInHierarchy(); }
    // Switches the objects directly instead of broadcasting events, so a case can put any
    // combination of screens up, whatever the root panel would do on the way there.
    void ShowOnly(const std::vector<std::string>& names) const {
        for (const auto& child : PQUIPanel::Children()) Screen(child.name)->SetActive(false);
        for (const auto& name : names) Screen(name)->SetActive(true);
    }
    // Adds up the back calls of all stubs. A total of 1 together with one stub's own count of 1
    // proves that no other screen reacted to the same key.
    int BackCalls() const {
        int calls = 0;
        for (const auto& child : PQUIPanel::Children()) {
            if (StubScreen* stub = Stub(child.name)) calls += stub->backs;
        }
        return calls;
    }

    PQUIPanel* root = nullptr;
};

TEST_F(RootPanelTest, EachEventShowsAndHidesItsOwnChild) {
    EXPECT_TRUE(Visible("PQMainPanel")) << "showing the root shows the main panel";
    for (const auto& child : PQUIPanel::Children()) {
        // For the main panel, which is already up, this asks to open an open screen. It must
        // simply stay visible until the false that follows.
        EventSystem::Broadcast(child.eventId, true);
        EXPECT_TRUE(Visible(child.name)) << child.name;
        // The lookup by event must give the very component that sits on the child of that name, so
        // two events mapped to each other's screens would fail here.
        EXPECT_EQ(root->ChildFor(child.eventId), Screen(child.name)->GetComponent<BaseUI>()) << child.name;
        EventSystem::Broadcast(child.eventId, false);
        EXPECT_FALSE(Visible(child.name)) << child.name;
    }
    // The loop sent the game panel one true and one false, so exactly one OnShow is expected;
    // hiding must not add to it.
    EXPECT_EQ(Stub("PQGamePanel")->shows, 1);
}

TEST_F(RootPanelTest, HidingAHiddenScreenMissingScreensAndStrayPayloadsChangeNothing) {
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_PausePanel, false);
    EXPECT_FALSE(Visible("PQPausePanel"));
    EXPECT_TRUE(Visible("PQMainPanel"));

    // The payload is an int. std::any does not convert between types, so a 1 is not taken for
    // true.
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, 1);
    EXPECT_FALSE(Visible("PQGamePanel")) << "only true or false opens or closes a screen";

    eng::Destroy(Screen("PQShopPanel"));
    // Gives the engine a frame to carry out the destruction before the event for the missing
    // screen is sent.
    Frames(1);
    // Nothing is left to open, so getting past this broadcast is part of the check, along with the
    // null lookup below.
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_ShopPanel, true);
    EXPECT_EQ(root->ChildFor(PQUIEventDefine::PQ_UI_ShopPanel), nullptr);
}

TEST_F(RootPanelTest, RoutesOnlyWhileShownAndRegistersOnce) {
    root->Hide();
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, true);
    EXPECT_FALSE(Visible("PQGamePanel"));
    root->Show();
    // Shown a second time with no Hide between. If that registered the handlers again, the next
    // broadcast could reach the panel twice, which the show count is there to catch.
    root->Show();
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, true);
    EXPECT_EQ(Stub("PQGamePanel")->shows, 1) << "one handler per event, however often the root is shown";
}

TEST_F(RootPanelTest, BackKeyRulesTakeTheFirstVisibleScreen) {
    // Each row lists the screens that are up and the one result expected from a single back key.
    // Rows with several screens pin down the order of the rules: with the game, a prop offer and
    // the shop up, only the shop's count may become 1. A row with null and false means that the
    // key is swallowed.
    const struct {
        const char* what;
        std::vector<std::string> visible;
        const char* closes;  // the screen whose back action runs, or null
        bool opensExit;
    } cases[] = {
        {"settings over the menu", {"PQMainPanel", "PQSettingPanel"}, "PQSettingPanel", false},
        {"settings before the advert wait", {"PQSettingPanel", "PQAdLoadingPanel"}, "PQSettingPanel", false},
        {"the advert wait holds the key", {"PQMainPanel", "PQAdLoadingPanel", "PQRatePanel"}, nullptr, false},
        {"rating over the menu", {"PQMainPanel", "PQRatePanel"}, "PQRatePanel", false},
        {"task list over the menu", {"PQMainPanel", "PQActivityPanel"}, "PQActivityPanel", false},
        {"task page over the menu", {"PQMainPanel", "PQTaskPanel"}, "PQTaskPanel", false},
        {"shop over the menu", {"PQMainPanel", "PQShopPanel"}, "PQShopPanel", false},
        {"shop over a prop offer", {"PQGamePanel", "PQAdvertisPanel", "PQShopPanel"}, "PQShopPanel", false},
        {"a task's skip offer over the menu", {"PQMainPanel", "PQAdvertisPanel"}, "PQAdvertisPanel", false},
        {"the guide over the menu", {"PQMainPanel", "PQGameplayPanel"}, "PQGameplayPanel", false},
        {"the first game's guide over the table", {"PQGamePanel", "PQGameplayPanel"}, "PQGameplayPanel", false},
        {"the menu alone asks to quit", {"PQMainPanel"}, nullptr, true},
        {"pause over the game", {"PQGamePanel", "PQPausePanel"}, "PQPausePanel", false},
        {"statistics over the game", {"PQGamePanel", "PQStatisticsPanel"}, "PQStatisticsPanel", false},
        {"the game menu over the game", {"PQGamePanel", "PQGameMenuPanel"}, "PQGameMenuPanel", false},
        {"prop offer over the game", {"PQGamePanel", "PQAdvertisPanel"}, "PQAdvertisPanel", false},
        {"the game alone ignores the key", {"PQGamePanel"}, nullptr, false},
        {"the game-over dialog is not a rule", {"PQGamePanel", "PQGameoverPanel"}, nullptr, false},
    };
    // All rows share one root panel and one set of stubs, so visibility and back counts are set
    // afresh before each key.
    for (const auto& c : cases) {
        ShowOnly(c.visible);
        for (const auto& child : PQUIPanel::Children()) {
            if (StubScreen* stub = Stub(child.name)) stub->backs = 0;
        }
        // Made anew for each row, so its count starts at zero, and it has to exist before the key
        // is handled. Its destructor cancels the registration at the end of the row.
        EventCounter exits({PQUIEventDefine::PQ_UI_ExitGamePanel});
        // Called directly rather than through the input queue, so no frame runs between setting up
        // the screens and checking the result.
        root->OnBackKey();
        EXPECT_EQ(BackCalls(), c.closes ? 1 : 0) << c.what;
        if (c.closes) {
            EXPECT_EQ(Stub(c.closes)->backs, 1) << c.what;
        }
        EXPECT_EQ(exits[PQUIEventDefine::PQ_UI_ExitGamePanel], c.opensExit ? 1 : 0) << c.what;
    }
}

TEST_F(RootPanelTest, BackKeyOnTheMenuOpensTheExitDialogAndASecondPressClosesIt) {
    // Goes through the input queue and one engine frame, unlike the table test, so this also
    // covers the way from the device key to the root panel. SetUp has left the main panel as the
    // only visible screen.
    PressBackKey();
    EXPECT_TRUE(Visible("PQExitPanel"));
    PressBackKey();
    EXPECT_FALSE(Visible("PQExitPanel")) << "a screen without its own back action is hidden";
    EXPECT_TRUE(Visible("PQMainPanel"));

    ShowOnly({"PQSettingPanel"});
    PressBackKey();
    EXPECT_EQ(Stub("PQSettingPanel")->backs, 1);
    bool logged = false;
    // One matching line among the last 50 is enough, so other messages logged around the key press
    // do not matter.
    for (const auto& line : eng::Log::Recent(50)) logged |= line.text == PQUIPanel::LOG_SETTING_BACK;
    EXPECT_TRUE(logged);
}

// --- the real root layout ---------------------------------------------------------

class RootLayoutTest : public ScreenFixture {};

TEST_F(RootLayoutTest, HoldsTheMenuAndGameScreensAndOpensTheHomeTab) {
    auto* rootPanel = LoadScreen<PQUIPanel>("Prefabs/UI/PQUIPanel");
    ASSERT_NE(rootPanel, nullptr);
    rootPanel->UIInit();
    rootPanel->Show();
    // Stops here if either screen is absent, because the lines below go through both pointers.
    ASSERT_NE(rootPanel->m_PQMainPanel.Get(), nullptr);
    ASSERT_NE(rootPanel->m_PQGamePanel.Get(), nullptr);
    EXPECT_NE(dynamic_cast<PQMainPanel*>(rootPanel->m_PQMainPanel.Get()), nullptr);
    EXPECT_NE(dynamic_cast<PQGamePanel*>(rootPanel->m_PQGamePanel.Get()), nullptr);
    auto* main = static_cast<PQMainPanel*>(rootPanel->m_PQMainPanel.Get());
    EXPECT_TRUE(main->m_PQMainHomePanel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(main->m_PQMainTravelPanel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(rootPanel->m_PQGamePanel->gameObject()->activeInHierarchy());
    // SetUp cleared the log, so an error found here was logged while this test's world was built
    // or its layout was loaded and shown.
    for (const auto& line : eng::Log::Recent(500)) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
}

TEST_F(RootLayoutTest, ScreensMissingFromTheLayoutComeFromTheirOwnTemplates) {
    // A content overlay with a pause dialog of its own (any panel class will do).
    const std::filesystem::path overlay =
        std::filesystem::temp_directory_path() / ("klondike-screens-overlay-" + std::to_string(getpid()));
    std::filesystem::create_directories(overlay / "Prefabs" / "UI");
    std::ofstream(overlay / "Prefabs" / "UI" / "PQPausePanel.json")
        << R"({"name": "PauseLayout", "active": true, "components": [{"type": "PQMainThemePanel"}]})";
    // Must come before LoadScreen, so the overlay is in place when the root panel looks for its
    // missing screens. The default root stays in the list because the root layout itself is loaded
    // from there.
    eng::Resources::SetRoots({overlay, eng::Resources::DefaultRoot()});

    auto* rootPanel = LoadScreen<PQUIPanel>("Prefabs/UI/PQUIPanel");
    ASSERT_NE(rootPanel, nullptr);
    rootPanel->UIInit();
    rootPanel->Show();
    BaseUI* pause = rootPanel->m_PQPausePanel.Get();
    ASSERT_NE(pause, nullptr);
    // The template calls itself PauseLayout and is marked active, so both this name and the hidden
    // state below must come from the code that makes the screen.
    EXPECT_EQ(pause->gameObject()->name(), "PQPausePanel") << "named after its class";
    EXPECT_FALSE(pause->gameObject()->activeSelf()) << "made hidden";
    EXPECT_GT(pause->gameObject()->siblingIndex(), rootPanel->m_PQGamePanel->gameObject()->siblingIndex())
        << "dialogs draw over the game screen";
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_PausePanel, true);
    EXPECT_TRUE(pause->gameObject()->activeInHierarchy());
    // Any screen the content still has no template for stays missing.
    for (const PQUIPanel::ChildPanel& child : PQUIPanel::Children()) {
        // Screens that do have a template are skipped, so the test keeps passing as templates are
        // added to the content.
        if (eng::Resources::LoadTemplate(std::string(PQUIPanel::kTemplateFolder) + child.name)) continue;
        EXPECT_EQ((rootPanel->*child.field).Get(), nullptr) << child.name << " has no template and stays missing";
    }
    std::filesystem::remove_all(overlay);
}

TEST_F(RootLayoutTest, HomeButtonsStartAFreeGameOrALevelGame) {
    const struct {
        const char* button;
        bool levelGame;
    } cases[] = {{"m_NewGameBtn", false}, {"m_TravelGameBtn", true}};
    for (const auto& c : cases) {
        // Everything from the previous case, the canvas included, is replaced, so the panels have
        // to be loaded again below.
        SetUp();  // a fresh world for each case
        LoadCardBacks();
        // The level data and the current level are set before the tap, because the travel button
        // starts the level from them.
        PQLevelGameManager::instance()->OnInit();
        PQLocalDataManager::instance().SetPQGameLevel(1);
        auto* rootPanel = LoadScreen<PQUIPanel>("Prefabs/UI/PQUIPanel");
        ASSERT_NE(rootPanel, nullptr);
        rootPanel->UIInit();
        rootPanel->Show();
        auto* main = static_cast<PQMainPanel*>(rootPanel->m_PQMainPanel.Get());
        auto* home = static_cast<PQMainHomePanel*>(main->m_PQMainHomePanel.Get());
        Tap(home->gameObject()->FindDescendant(c.button));
        // The tap takes two frames and leaves the deal still under way. Settle then runs until the
        // cards have stopped moving, and only after that is GamePlay expected.
        EXPECT_EQ(State(), GameState::GameStart) << c.button;
        Settle();
        EXPECT_EQ(PQGameConst::IsLevelGame, c.levelGame) << c.button;
        EXPECT_FALSE(main->gameObject()->activeInHierarchy()) << c.button;
        EXPECT_TRUE(rootPanel->m_PQGamePanel->gameObject()->activeInHierarchy()) << c.button;
        EXPECT_EQ(State(), GameState::GamePlay) << c.button;
        // Columns count from zero, so column 6 is the seventh and is dealt seven cards.
        EXPECT_EQ(PQCardLibraryManager::instance()->ColumnCards(6).size(), 7u) << c.button;
        // A level game takes its step limit from the data of level 1, the level set above, while a
        // free game has 0.
        EXPECT_EQ(Info().MaxStep(), c.levelGame ? PQLevelGameManager::instance()->GetLevelJsonData(1)->PassStep : 0)
            << c.button;
    }
}

}  // namespace
}  // namespace screentest
