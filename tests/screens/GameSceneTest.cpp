// The game's start-up scene: the loading screen over the UI root until the root panel
// opens 4 s after start, then the menu.
#include "framework/ui/FUIManager.h"
#include "screens/home/PQLoadingPanel.h"
#include "tests/screens/ScreenFixture.h"

namespace screentest {
namespace {

// Builds the whole start-up scene with GameScene::Build and follows it through time: at 1 s the
// loading panel is up with its bar partly filled, by 4.5 s the menu is open and the loading flag
// is cleared, and after the fade time the loading panel no longer exists. A second test checks the
// bar's fill curve by itself, with no scene built.
class GameSceneTest : public ScreenFixture {
public:
    void SetUp() override {
        ScreenFixture::SetUp();
        eng::Destroy(canvas);  // the scene makes its own
        Frames(1);
        PQGameManager::s_StartUpOnCreate = true;
    }
    static PQLoadingPanel* Loading() {
        for (eng::GameObject* object : eng::Scene::Current().FindAll("PQLoadingPanel")) {
            // Passes over an object already marked for destruction, so a panel on its way out
            // counts as gone and callers get nullptr.
            if (!object->isDestroying()) return object->GetComponent<PQLoadingPanel>();
        }
        return nullptr;
    }
    static bool Active(const char* name) {
        for (eng::GameObject* object : eng::Scene::Current().FindAll(name)) {
            if (object->activeInHierarchy()) return true;
        }
        return false;
    }
};

TEST_F(GameSceneTest, LoadingScreenCoversTheStartThenTheMenuOpens) {
    eng::GameObject* root = GameScene::Build();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), PQGameDefine::Canvas);
    EXPECT_NE(root->GetComponent<eng::CanvasGroup>(), nullptr) << "drags switch the pointer off on it";
    ASSERT_NE(Framework::FUIManager::Instance(), nullptr);
    EXPECT_EQ(Framework::FUIManager::Instance()->UIRoot()->parent(), root);

    Wait(1.0f);
    ASSERT_NE(Loading(), nullptr);
    EXPECT_TRUE(Info().isInLoadingPanel);
    EXPECT_GT(Loading()->progress(), 0.0f);
    EXPECT_LT(Loading()->progress(), PQLoadingPanel::kWaitingFill);
    EXPECT_FALSE(Active("PQUIPanel"));

    // 1 s + 3.5 s puts the check at 4.5 s, half a second past the opening of the root panel.
    Wait(3.5f);
    EXPECT_FALSE(Info().isInLoadingPanel);
    EXPECT_TRUE(Active("PQUIPanel"));
    EXPECT_TRUE(Active("PQMainHomePanel"));
    Wait(PQLoadingPanel::kFadeSeconds + 0.1f);
    EXPECT_EQ(Loading(), nullptr) << "the loading screen is gone once the menu is up";
    for (const auto& line : eng::Log::Recent(2000)) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

TEST_F(GameSceneTest, LoadingBarFillsOverTheExpectedTimeAndWaitsShortOfFull) {
    EXPECT_FLOAT_EQ(PQLoadingPanel::ProgressAt(0.0f), 0.0f);
    EXPECT_LT(PQLoadingPanel::ProgressAt(1.0f), PQLoadingPanel::ProgressAt(2.0f));
    EXPECT_FLOAT_EQ(PQLoadingPanel::ProgressAt(PQLoadingPanel::kExpectedSeconds), PQLoadingPanel::kWaitingFill);
    // Past the expected time the bar holds at kWaitingFill, so 30 s gives the same value as
    // kExpectedSeconds.
    EXPECT_FLOAT_EQ(PQLoadingPanel::ProgressAt(30.0f), PQLoadingPanel::kWaitingFill);
}

}  // namespace
}  // namespace screentest
