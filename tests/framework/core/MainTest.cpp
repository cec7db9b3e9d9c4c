/*
 * Checks what creating Main sets up: runtime settings, its place under Core, the resource tables
 * and the sound system, then its behaviour across scene changes, destruction and application
 * events. The fixture resets the process-wide engine, application and device state and writes a
 * small sound table before Main is made. The last test follows a scene load that waits for
 * permission to activate. Most checks read either scene objects or the recent log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/SoundSystem.h"
#include "framework/core/Core.h"
#include "framework/core/LoadScene.h"
#include "framework/core/Main.h"
#include "framework/resources/ResMgr.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/resources/SceneLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/framework/resources/ContentFolder.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using services_test::Frame;
using services_test::Frames;

class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        eng::Application::Reset();
        eng::Device::Reset();
        // Main reads the tables as soon as it is created, so they have to be on disk before a test
        // first asks for it.
        content.WriteTables({{"Config/res_sound", {{"btnclick", "Sounds/btnclick"}}}});
        // Drops lines logged during set-up, so that the first info line a test sees comes from
        // creating Main.
        eng::Log::ClearRecent();
        Framework::SoundSystem::StartWithMain();  // as the game's start-up does
    }
    void TearDown() override {
        eng::Engine::Instance().Reset();
        // The scene loader is shared by the whole process, so loads still waiting are cancelled
        // here.
        eng::SceneLoader::Instance().CancelAll();
        eng::Application::Reset();
        eng::Device::Reset();
    }

    // Keeps only info lines, so warnings and errors logged along the way do not upset the exact
    // comparisons.
    static std::vector<std::string> InfoLines() {
        std::vector<std::string> lines;
        for (const auto& line : eng::Log::Recent(100)) {
            if (line.level == eng::LogLevel::Info) lines.push_back(line.text);
        }
        return lines;
    }

    testing_content::ContentFolder content;
};

TEST_F(MainTest, CreationAppliesTheRuntimeSettingsAndBringsTheFrameworkUp) {
    // Each setting starts at a value other than the expected one, for example 30 against 60
    // frames, so the checks below fail if creation leaves it alone.
    eng::Application::SetTargetFrameRate(30);
    eng::Application::SetRunInBackground(false);
    eng::Device::SetSleepTimeout(eng::Device::kSleepSystemSetting);
    eng::Device::SetMultiTouchEnabled(true);

    Main* main = Main::instance();
    main->OnInit();

    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
    EXPECT_TRUE(eng::Application::runInBackground());
    EXPECT_EQ(eng::Device::sleepTimeout(), eng::Device::kSleepNever);
    EXPECT_FALSE(eng::Device::multiTouchEnabled());
    EXPECT_FALSE(Main::isDestroy());

    eng::GameObject* object = main->gameObject();
    EXPECT_EQ(object->name(), "Main");
    ASSERT_TRUE(Framework::Core::exists());
    EXPECT_EQ(object->parent(), Framework::Core::instance()->gameObject());

    Framework::ResMgr* loader = object->GetComponent<Framework::ResMgr>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(Framework::ResMgr::Instance(), loader);
    // No frame has run since Main was created, so the "btnclick" entry can only be there if
    // loading did not wait for one.
    EXPECT_TRUE(loader->HasResource("btnclick")) << "the tables are read at once";

    ASSERT_TRUE(Framework::SoundSystem::exists());
    EXPECT_TRUE(Framework::SoundSystem::instance()->gameObject()->persistent());

    const std::vector<std::string> lines = InfoLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "初始化Mian");
}

TEST_F(MainTest, WithoutTheSoundSystemHandedOverMainBringsUpTheRest) {
    // Takes back what SetUp handed over. It must come before the first access to Main, and SetUp
    // hands the sound system over again for the next test.
    Main::SetSoundSystemStart(nullptr);
    Main::instance();
    EXPECT_TRUE(Framework::Core::exists());
    EXPECT_NE(Framework::ResMgr::Instance(), nullptr);
    EXPECT_FALSE(Framework::SoundSystem::exists());
}

TEST_F(MainTest, MainCoreAndTheSoundSystemSurviveASceneChange) {
    Main::instance();
    // An ordinary object serves as the control: its handle turning empty shows that the unload
    // really took place.
    const eng::Handle<eng::GameObject> sceneObject(eng::GameObject::Create("GameScene"));
    eng::Scene::Current().UnloadNonPersistent();
    EXPECT_FALSE(sceneObject);
    EXPECT_TRUE(Main::exists());
    EXPECT_TRUE(Framework::Core::exists());
    EXPECT_TRUE(Framework::SoundSystem::exists());
    EXPECT_NE(Framework::ResMgr::Instance(), nullptr);
}

TEST_F(MainTest, MainJoinsACoreThatExistsAlready) {
    Framework::Core* core = Framework::Core::instance();
    EXPECT_EQ(Main::instance()->gameObject()->parent(), core->gameObject());
    // Exactly one "Core" shows that Main attached itself to the present one and did not make a
    // second.
    EXPECT_EQ(eng::Scene::Current().FindAll("Core").size(), 1u);
}

TEST_F(MainTest, IsDestroyTurnsTrueWhenMainIsDestroyed) {
    eng::Destroy(Main::instance()->gameObject());
    // The frame lets the requested destruction happen before the flag is read.
    Frame();
    EXPECT_TRUE(Main::isDestroy());
    // Asking for Main again makes a new one, which also sets the flag back to false.
    Main::instance();
    EXPECT_FALSE(Main::isDestroy());
}

TEST_F(MainTest, ApplicationHooksEachLogOneLineButResumeLogsNone) {
    Main::instance();
    struct Case {
        const char* what;
        void (*send)();
        std::vector<std::string> lines;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in send. The
    // empty list for resume demands that no info line appears at all.
    const Case cases[] = {
        {"pause", [] { eng::Engine::Instance().SendPause(true); }, {Main::LOG_PAUSED}},
        {"resume", [] { eng::Engine::Instance().SendPause(false); }, {}},
        {"focus regained", [] { eng::Engine::Instance().SendFocus(true); }, {Main::LOG_FOCUS_GAINED}},
        {"focus lost", [] { eng::Engine::Instance().SendFocus(false); }, {Main::LOG_FOCUS_LOST}},
        {"quit", [] { eng::Engine::Instance().SendQuit(); }, {Main::LOG_QUIT}},
    };
    for (const Case& c : cases) {
        eng::Log::ClearRecent();
        c.send();
        EXPECT_EQ(InfoLines(), c.lines) << c.what;
    }
}

TEST_F(MainTest, LoadSceneHoldsTheGameSceneUntilActivationIsAllowed) {
    int built = 0;
    // The builder stands in for scene 1 and counts its runs, so the test can tell a load that is
    // held back from a scene that was built.
    eng::SceneLoader::Register(1, "Game", [&built] {
        ++built;
        eng::GameObject::Create("GameRoot");
    });
    Main::instance();
    LoadScene* loader = eng::GameObject::Create("Loader")->AddComponent<LoadScene>();
    EXPECT_EQ(loader->op, nullptr);
    // The operation is still null here, so the call has to cope with having nothing to release.
    loader->AllowSceneActivation();  // nothing to allow yet

    // Ten frames give the load time to go as far as it can; it must still be neither done nor
    // built.
    Frames(10);
    ASSERT_NE(loader->op, nullptr);
    EXPECT_EQ(loader->op->buildIndex(), 1);
    EXPECT_FALSE(loader->op->isDone());
    EXPECT_EQ(built, 0);

    // Activation unloads the first scene and the loader component with it, so the operation is
    // kept here and read through this pointer afterwards.
    const eng::SceneLoadOperationPtr op = loader->op;
    loader->AllowSceneActivation();
    Frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(eng::Scene::Current().FindAll("Loader").size(), 0u) << "the first scene is unloaded";
    EXPECT_TRUE(Main::exists());
}

}  // namespace
