/*
 * Registers two small scenes and drives the scene loader through immediate and asynchronous loads.
 * An asynchronous load goes from 0 to 0.9 in its first frame and stays there until activation is
 * allowed; the following frame then swaps the scenes and runs the builder. Tests tell what
 * happened from the named root objects present and from a count of builder runs.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/resources/SceneLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using eng::GameObject;
using eng::Handle;
using eng::SceneLoader;
using services_test::Frame;
using services_test::Frames;

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        SceneLoader::Register(0, "Loading", [] { GameObject::Create("LoadingRoot"); });
        // The builder captures this fixture, so it may run only while the fixture is alive. The
        // next SetUp registers index 1 again with its own fixture.
        SceneLoader::Register(1, "Game", [this] {
            ++builds;
            GameObject::Create("GameRoot");
        });
    }
    void TearDown() override {
        // Drops held loads, so no later frame calls a builder of a finished test.
        SceneLoader::Instance().CancelAll();
        eng::Engine::Instance().Reset();
    }
    static bool Exists(const char* name) { return !eng::Scene::Current().FindAll(name).empty(); }
    int builds = 0;
};

TEST_F(SceneLoaderTest, HeldLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneLoader::Load(0));
    // Kept through a handle, which would read empty if the scene change destroyed the object.
    Handle<GameObject> kept = GameObject::Create("Kept");
    kept->SetPersistent(true);
    const auto op = SceneLoader::LoadAsync(1);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->progress(), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // Thirty more frames change nothing: the builder has not run and the old scene is still whole.
    Frames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(Exists("LoadingRoot"));

    int completed = 0;
    op->OnCompleted([&](eng::SceneLoadOperation&) { ++completed; });
    op->SetAllowSceneActivation(true);
    EXPECT_FALSE(op->isDone()) << "activation happens in the loader's next step";
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(Exists("LoadingRoot")) << "roots not marked persistent go";
    EXPECT_TRUE(kept) << "persistent roots stay";
    EXPECT_TRUE(Exists("GameRoot"));
    EXPECT_EQ(SceneLoader::activeSceneIndex(), 1);
    EXPECT_EQ(SceneLoader::activeSceneName(), "Game");
}

TEST_F(SceneLoaderTest, ActivationAllowedFromTheStartCompletesInTheNextFrame) {
    const auto op = SceneLoader::LoadAsync("Game");
    ASSERT_TRUE(op);
    // Allowed before the first frame, so loading and activation both fit into that one frame, with
    // no stop at 0.9.
    op->SetAllowSceneActivation(true);
    EXPECT_FALSE(op->isDone());
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneLoaderTest, UnknownScenesYieldNothingWithAnError) {
    eng::Log::ClearRecent();
    EXPECT_FALSE(SceneLoader::LoadAsync(7));
    EXPECT_FALSE(SceneLoader::LoadAsync("Nowhere"));
    EXPECT_FALSE(SceneLoader::Load(7));
    const auto lines = eng::Log::Recent(10);
    // One line for each of the three calls: unknown index, unknown name, and the immediate load.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
}

}  // namespace
