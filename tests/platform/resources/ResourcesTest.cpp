/*
 * Loads texts, pictures, sounds and templates by content path without extension, both directly and
 * through requests that a later engine frame completes. Each test gets a fresh folder of small
 * assets as its only root, then steps the engine by hand and checks what arrived, in which frame,
 * and how many errors were logged. Loader, roots, picture scale, log and engine are shared by the
 * whole process, so the fixture puts them back between tests. The recurring rule is that a request
 * is not done in the frame it was made in, wherever it was started and even if its asset is
 * already cached.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/PictureCodec.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/setup/SdlBackends.h"
#include "tests/platform/resources/TestContent.h"
#include "tests/support/PngFile.h"

namespace {

using eng::ResourceKind;
using eng::ResourceRequestPtr;
using eng::Resources;
using services_test::Frame;
using services_test::TempFolder;
using test_support::MakePng;

// Its label is filled only from template JSON, so a test that reads "hello" back knows the
// component was found by type name and its fields were read.
class Marker : public eng::ComponentOf<Marker> {
public:
    static constexpr const char* kTypeName = "ResourcesTestMarker";
    void ReadFields(eng::FieldReader& fields) override { fields.Read("label", label); }
    std::string label;
};

// Starts a load from inside a component's Update, and notes what it sees each frame.
class AsyncPoller : public eng::ComponentOf<AsyncPoller> {
public:
    static constexpr const char* kTypeName = "ResourcesTestPoller";
    void Update() override {
        // The first Update makes the request and later ones watch it. The frame number is stored
        // once, at the first sight of completion; -1 stands for not seen yet.
        if (!request) {
            request = Resources::LoadTextAsync("Config/a");
            doneWhenMade = request->isDone();
        } else if (request->isDone() && doneInFrame < 0) {
            doneInFrame = eng::Time::frameCount();
        }
    }
    ResourceRequestPtr request;
    // Starts as true so that a false found by the test proves Update ran and looked at the new
    // request.
    bool doneWhenMade = true;
    std::int64_t doneInFrame = -1;
};

class ResourcesTest : public ::testing::Test {
protected:
    // Marker has to be registered under its type name before a test loads Prefabs/Panel, whose
    // JSON names that type. Clearing the log here is what lets tests compare ErrorCount with exact
    // numbers.
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        eng::Engine::Instance().Reset();
        eng::ComponentRegistry::Register<Marker>();
        eng::ComponentRegistry::Register<AsyncPoller>();
        base.Write("Config/a.json", R"({"from":"base"})");
        base.Write("Config/b.json", R"({"from":"base b"})");
        base.WriteBytes("Skin/green.png", MakePng(4, 3));
        base.WriteBytes("Sounds/beep.wav", services_test::MakeWav(0.25));
        base.Write("Prefabs/Panel.json",
                   R"({"name":"Panel","components":[{"type":"ResourcesTestMarker","label":"hello"}],)"
                   R"("children":[{"name":"Child"}]})");
        Resources::SetRoots({base.root()});
    }
    // Pending requests are dropped first, so none of them runs on into the next test. The scale
    // goes back to 1 because a test that stops early would otherwise leave later ones with
    // shrunken pictures.
    void TearDown() override {
        eng::ResourceLoader::Instance().CancelAll();
        eng::Engine::Instance().Reset();
        Resources::SetRoots({});
        Resources::SetPictureScale(1.0f);
    }
    static int ErrorCount() {
        int errors = 0;
        // The comparison adds 1 for an error and 0 for other levels; only the latest 100 lines are
        // looked at.
        for (const auto& line : eng::Log::Recent(100)) errors += line.level == eng::LogLevel::Error;
        return errors;
    }
    TempFolder base;
};

TEST_F(ResourcesTest, SynchronousLoadsFindEveryKind) {
    EXPECT_EQ(Resources::LoadText("Config/a"), std::optional<std::string>(R"({"from":"base"})"));
    const eng::TexturePtr picture = Resources::LoadTexture("Skin/green");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->isPlaceholder());
    EXPECT_EQ(picture->width(), 4);
    EXPECT_EQ(picture->height(), 3);
    // Compares pointers: the second load must hand out the same object, not an equal copy.
    EXPECT_EQ(Resources::LoadTexture("Skin/green"), picture) << "pictures are cached";
    const eng::AudioClipPtr clip = Resources::LoadAudio("Sounds/beep");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25, 1e-6);
    EXPECT_EQ(clip->name(), "beep");
    const eng::GameObject* panel = Resources::LoadTemplate("Prefabs/Panel");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetComponent<Marker>());
    EXPECT_EQ(panel->GetComponent<Marker>()->label, "hello");
    EXPECT_EQ(panel->childCount(), 1u);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ResourcesTest, MissingPathsFailQuietlyOnceEach) {
    EXPECT_FALSE(Resources::LoadText("Config/none"));
    const eng::TexturePtr placeholder = Resources::LoadTexture("Skin/none");
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->isPlaceholder());
    // Asked for a second time, as is the sound below, to show that a repeated miss logs nothing
    // new.
    Resources::LoadTexture("Skin/none");
    EXPECT_FALSE(Resources::LoadAudio("Sounds/none"));
    EXPECT_FALSE(Resources::LoadAudio("Sounds/none"));
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/none"));
    // The missing text adds no error, and the repeats add none: one for the picture, one for the
    // sound and one for the template make 3.
    EXPECT_EQ(ErrorCount(), 3) << "one error per missing picture, sound and template";
    EXPECT_FALSE(Resources::LoadText("../outside")) << "paths never climb out of a root";
}

TEST_F(ResourcesTest, AsyncLoadsCompleteInTheNextFrameWithTheirAsset) {
    const std::vector<ResourceRequestPtr> requests = {
        Resources::LoadTextAsync("Config/a"), Resources::LoadTextureAsync("Skin/green"),
        Resources::LoadAudioAsync("Sounds/beep"), Resources::LoadTemplateAsync("Prefabs/Panel")};
    for (const auto& request : requests) {
        EXPECT_FALSE(request->isDone()) << request->path();
        EXPECT_EQ(request->progress(), 0.0f);
    }
    // One frame is enough for all four because the loader waits for its reads here; a later test
    // switches that off.
    Frame();
    for (const auto& request : requests) {
        EXPECT_TRUE(request->succeeded()) << request->path();
        EXPECT_EQ(request->progress(), 1.0f);
    }
    EXPECT_EQ(requests[0]->text(), std::optional<std::string>(R"({"from":"base"})"));
    EXPECT_EQ(requests[1]->texture()->width(), 4);
    EXPECT_NEAR(requests[2]->audioClip()->length(), 0.25, 1e-6);
    ASSERT_TRUE(requests[3]->templateObject());
    EXPECT_EQ(requests[3]->templateObject()->GetComponent<Marker>()->label, "hello");
    // What the asynchronous loads filed is what the synchronous ones hand out.
    EXPECT_EQ(Resources::LoadTexture("Skin/green"), requests[1]->texture());
    EXPECT_EQ(Resources::LoadAudio("Sounds/beep"), requests[2]->audioClip());
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Panel"), requests[3]->templateObject());
}

TEST_F(ResourcesTest, AsyncLoadMadeDuringAFrameIsNotDoneInThatFrame) {
    eng::GameObject::Create("Poller")->AddComponent<AsyncPoller>();
    Frame();
    auto* poller = eng::Scene::Current().FindObjectOfType<AsyncPoller>();
    ASSERT_TRUE(poller->request);
    // Read after the frame has run, the count still names the frame in which the poller made its
    // request, so the next frame is this number plus one.
    const std::int64_t madeIn = eng::Time::frameCount();
    EXPECT_FALSE(poller->doneWhenMade);
    EXPECT_FALSE(poller->request->isDone()) << "not by the end of the frame it was made in";
    Frame();
    EXPECT_EQ(poller->doneInFrame, madeIn + 1) << "the next frame's Update already sees it done";
}

// Input handling (a button clicked by the pointer dispatcher) runs in the same frame
// phase as the loader, and may come before it: a load it starts must still wait.
TEST_F(ResourcesTest, AsyncLoadStartedByAnInputModuleWaitsForTheNextFrame) {
    struct Clicker : eng::EngineModule {
        void Tick(float) override {
            // Makes a single request, however many times the module ticks.
            if (!request) request = Resources::LoadTextAsync("Config/a");
        }
        ResourceRequestPtr request;
    } clicker;
    // The clicker ticks first, the loader right after it.
    eng::Engine& engine = eng::Engine::Instance();
    // The loader is taken out and added again behind the clicker, because modules of one phase
    // tick in the order they were added. With the loader first, the new request could not be
    // reached in the same frame and the test would prove nothing.
    engine.RemoveModule(&eng::ResourceLoader::Instance());
    engine.AddModule(eng::FramePhase::Input, &clicker);
    engine.AddModule(eng::FramePhase::Input, &eng::ResourceLoader::Instance());
    Frame();
    // The clicker lives on this function's stack, so it must leave the engine before the function
    // ends. It goes before the first ASSERT, which returns at once when it fails.
    engine.RemoveModule(&clicker);
    ASSERT_TRUE(clicker.request);
    EXPECT_FALSE(clicker.request->isDone());
    Frame();
    EXPECT_TRUE(clicker.request->isDone());
}

TEST_F(ResourcesTest, CachedAssetsAreStillHandedOverInALaterFrame) {
    const eng::TexturePtr picture = Resources::LoadTexture("Skin/green");
    // The picture is already cached, so the loader could answer here; it still has to wait for a
    // frame, so that callers see one timing for cached and uncached assets.
    const ResourceRequestPtr request = Resources::LoadTextureAsync("Skin/green");
    int calls = 0;
    request->OnCompleted([&](const eng::ResourceRequest& r) {
        ++calls;
        EXPECT_EQ(r.texture(), picture);
    });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    // No frame follows: the count goes from 1 to 2 inside this call.
    request->OnCompleted([&](const eng::ResourceRequest&) { ++calls; });
    EXPECT_EQ(calls, 2) << "a callback added after completion runs at once";
}

TEST_F(ResourcesTest, RequestStartedByACompletionCallbackWaitsForTheFrameAfter) {
    ResourceRequestPtr second;
    // The test keeps no pointer to this first request, yet its callback must still run. That
    // callback adds a request while the loader is completing others, and the new one must not be
    // taken up in the same frame.
    Resources::LoadTextAsync("Config/a")->OnCompleted(
        [&](const eng::ResourceRequest&) { second = Resources::LoadTextAsync("Config/b"); });
    Frame();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isDone());
    Frame();
    EXPECT_EQ(second->text(), std::optional<std::string>(R"({"from":"base b"})"));
}

TEST_F(ResourcesTest, AsyncLoadOfAMissingPathFailsWithNothingCached) {
    struct Case {
        ResourceKind kind;
        const char* path;
    };
    const Case cases[] = {{ResourceKind::Text, "Config/none"},
                          {ResourceKind::Texture, "Skin/none"},
                          {ResourceKind::AudioClip, "Sounds/none"},
                          {ResourceKind::Template, "Prefabs/none"}};
    for (const Case& c : cases) {
        const ResourceRequestPtr request = Resources::LoadAsync(c.path, c.kind);
        Frame();
        EXPECT_TRUE(request->isDone()) << c.path;
        EXPECT_FALSE(request->succeeded()) << c.path;
        // A failed request hands out nothing for any kind, not even a placeholder picture, unlike
        // the direct LoadTexture.
        EXPECT_FALSE(request->text() || request->texture() || request->audioClip() || request->templateObject());
    }
    // The file appears later: the next request finds it, since the failure was not cached.
    base.WriteBytes("Skin/none.png", MakePng(2, 2));
    const ResourceRequestPtr retry = Resources::LoadTextureAsync("Skin/none");
    Frame();
    EXPECT_TRUE(retry->succeeded());
}

TEST_F(ResourcesTest, DamagedAssetsFailWithOneErrorNamingTheFile) {
    base.Write("Skin/broken.png", "not a picture");
    base.Write("Sounds/broken.wav", "RIFF....WAVEjunk");
    base.Write("Prefabs/Broken.json", "{ not json");
    const ResourceRequestPtr picture = Resources::LoadTextureAsync("Skin/broken");
    const ResourceRequestPtr sound = Resources::LoadAudioAsync("Sounds/broken");
    const ResourceRequestPtr layout = Resources::LoadTemplateAsync("Prefabs/Broken");
    Frame();
    EXPECT_FALSE(picture->succeeded());
    EXPECT_FALSE(sound->succeeded());
    EXPECT_FALSE(layout->succeeded());
    EXPECT_EQ(ErrorCount(), 3);
    // Lines come oldest first and failures are logged in the order of the requests, so index 0 is
    // the picture and 1 the sound.
    const auto lines = eng::Log::Recent(3);
    EXPECT_NE(lines[0].text.find("broken.png"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("broken.wav"), std::string::npos) << lines[1].text;
}

TEST_F(ResourcesTest, WithoutAPictureDecoderPicturesFailSayingSo) {
    // Takes the decoder away for the whole process, not just for this test.
    eng::PictureCodec::Install(nullptr);
    const ResourceRequestPtr picture = Resources::LoadTextureAsync("Skin/green");
    Frame();
    // Put back before the first check, since a failing ASSERT leaves the function and later tests
    // would then have no decoder.
    eng::InstallSdlBackends();
    EXPECT_FALSE(picture->succeeded());
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_NE(eng::Log::Recent(1)[0].text.find("no picture decoder"), std::string::npos) << eng::Log::Recent(1)[0].text;
    // The earlier failure must not have been remembered, or this load would return the old result.
    EXPECT_NE(Resources::LoadTexture("Skin/green"), nullptr) << "a decoder installed later reads it";
}

// A small window holds pictures at the size it shows them: once each, in place, and
// full size again when the scale comes back to 1.
TEST_F(ResourcesTest, PicturesAreHeldAtThePictureScaleAndRescaledInPlace) {
    base.WriteBytes("Skin/wide.png", MakePng(40, 30));
    const eng::TexturePtr early = Resources::LoadTexture("Skin/wide");
    ASSERT_EQ(early->width(), 40);
    const unsigned version = early->version();

    // Acts on pictures already loaded: 40 by 30 at 0.25 gives 10 by 7.5, held as 10 by 8. The art
    // size stays 40 by 30, so layout code can go on using the size of the file.
    Resources::SetPictureScale(0.25f);
    EXPECT_EQ(Resources::LoadTexture("Skin/wide"), early) << "the same texture, rescaled in place";
    EXPECT_EQ(early->width(), 10);
    EXPECT_EQ(early->height(), 8);  // 7.5 rounds up
    EXPECT_EQ(early->artWidth(), 40);
    EXPECT_EQ(early->artHeight(), 30);
    EXPECT_NE(early->version(), version) << "render contexts must refresh their copies";
    // First loaded while the scale is 0.25, so it arrives small: 4 * 0.25 = 1 wide, with an art
    // width of 4.
    const eng::TexturePtr late = Resources::LoadTexture("Skin/green");
    EXPECT_EQ(late->width(), 1);
    EXPECT_EQ(late->artWidth(), 4);

    // Both pictures grow back without being loaded again by the test, including the one that was
    // never held at full size before.
    Resources::SetPictureScale(1.0f);
    EXPECT_EQ(early->width(), 40);
    EXPECT_EQ(late->width(), 4);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ResourcesTest, OverlayRootReplacesOnlyTheFilesItHolds) {
    TempFolder overlay;
    overlay.Write("Config/a.json", R"({"from":"overlay"})");
    // Roots are searched in this order and the first one holding the file wins: a comes from the
    // overlay, b falls through to the base.
    Resources::SetRoots({overlay.root(), base.root()});
    EXPECT_EQ(Resources::LoadText("Config/a"), std::optional<std::string>(R"({"from":"overlay"})"));
    EXPECT_EQ(Resources::LoadText("Config/b"), std::optional<std::string>(R"({"from":"base b"})"));
    const ResourceRequestPtr a = Resources::LoadTextAsync("Config/a");
    const ResourceRequestPtr b = Resources::LoadTextAsync("Config/b");
    Frame();
    EXPECT_EQ(a->text(), std::optional<std::string>(R"({"from":"overlay"})"));
    EXPECT_EQ(b->text(), std::optional<std::string>(R"({"from":"base b"})"));
}

TEST_F(ResourcesTest, WithoutWaitingForReadsALoadStillNeverCompletesInTheSameFrame) {
    eng::ResourceLoader::Instance().SetWaitForReads(false);
    const ResourceRequestPtr request = Resources::LoadTextAsync("Config/a");
    EXPECT_FALSE(request->isDone());
    // The read now finishes in its own time, so the test polls, sleeping a millisecond before each
    // frame. The limit of 600 turns a load that never completes into a failure instead of a hang.
    for (int i = 0; i < 600 && !request->isDone(); ++i) {
        SDL_Delay(1);
        Frame();
    }
    // Restored before the last check because the loader outlives this test, and TearDown does not
    // reset this setting.
    eng::ResourceLoader::Instance().SetWaitForReads(true);
    EXPECT_TRUE(request->succeeded());
}

TEST_F(ResourcesTest, TemplateFromTheStoreInstantiatesWithItsComponents) {
    const ResourceRequestPtr request = Resources::LoadTemplateAsync("Prefabs/Panel");
    Frame();
    // Copies the stored template into the scene; the template itself remains with the store.
    eng::GameObject* copy = eng::Instantiate(*request->templateObject());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->inScene());
    ASSERT_TRUE(copy->GetComponent<Marker>());
    EXPECT_EQ(copy->GetComponent<Marker>()->label, "hello");
    EXPECT_TRUE(copy->FindChild("Child"));
}

}  // namespace
