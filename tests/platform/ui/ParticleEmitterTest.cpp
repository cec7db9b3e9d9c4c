
/*
 * Runs a particle emitter through whole engine frames of fixed length and checks its particle
 * count, play state, drawn vertices and effect on the render state's version. Apart from the
 * layout test, the tests take an emitter with its rate at zero, switch on the rate or bursts they
 * need before the first frame, then run frames and read the result. Loops and repeated runs
 * destroy the old emitter and run a frame before building the next.
 */
#include <vector>

#include "platform/device/Random.h"
#include "platform/resources/LayoutLoader.h"
#include "platform/ui/ParticleEmitter.h"
#include "tests/platform/ui/UiTestKit.h"

namespace {

using eng::GameObject;
using eng::ParticleEmitter;

class ParticleEmitterTest : public uitest::UiTest {
protected:
    // Rate 0 leaves emission to the test. The fixed 10 second lifetime outlasts the longest run
    // here, so unless a test shortens it no particle dies and the count equals the number emitted.
    // Seed 0 stands for no seed of its own.
    ParticleEmitter* MakeEmitter(std::uint32_t seed = 7) {
        GameObject* object = GameObject::Create("Effect", canvas);
        auto* emitter = object->AddComponent<ParticleEmitter>();
        emitter->SetSeed(seed);
        ParticleEmitter::Settings& s = emitter->settings();
        s.rate = 0;
        s.lifetime = {10, 10};
        s.spread = 90;
        s.speed = {50, 150};
        s.area = {100, 20};
        return emitter;
    }
    // Records into a fresh context, so only this draw is seen. The particles must fit in one draw
    // call; with nothing drawn the result is an empty list.
    static std::vector<eng::Vertex> Drawn(ParticleEmitter& emitter) {
        uitest::RecordingContext context;
        emitter.Draw(context, 1.0f);
        EXPECT_LE(context.calls.size(), 1u);
        return context.calls.empty() ? std::vector<eng::Vertex>{} : context.calls[0].vertices;
    }
};

TEST_F(ParticleEmitterTest, EmissionFollowsRateBurstsCyclesAndTheCap) {
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleEmitter::Burst> bursts;
        int maxParticles;
        bool loop;
        float duration;
        int frames;
        int expected;
        bool playingAfter;
    };
    // Sixty frames make one second. With a 0.5 second cycle, 65 frames last about 1.08 seconds, so
    // the burst fires at 0, 0.5 and 1.0 and gives 3 x 10 = 30; the five extra frames keep the
    // third one clear of the boundary. The one-shot emits for 0.5 seconds: 0.5 x 60 = 30.
    const std::vector<Case> cases = {
        {"rate per second", 60, {}, 1000, true, 5, 60, 60, true},
        {"one burst", 0, {{0, 10}}, 1000, true, 5, 10, 10, true},
        {"the cap", 0, {{0, 10}}, 4, true, 5, 10, 4, true},
        {"bursts again every cycle", 0, {{0, 10}}, 1000, true, 0.5f, 65, 30, true},
        {"one-shot stops after its duration", 60, {}, 1000, false, 0.5f, 60, 30, false},
    };
    for (const Case& c : cases) {
        ParticleEmitter* emitter = MakeEmitter();
        ParticleEmitter::Settings& s = emitter->settings();
        s.rate = c.rate;
        s.bursts = c.bursts;
        s.maxParticles = c.maxParticles;
        s.loop = c.loop;
        s.duration = c.duration;
        Frame(c.frames);
        EXPECT_NEAR(emitter->particleCount(), c.expected, 1) << c.what;
        EXPECT_EQ(emitter->isPlaying(), c.playingAfter) << c.what;
        eng::Destroy(emitter->gameObject());
        Frame();
    }
}

TEST_F(ParticleEmitterTest, SameSeedSameEffect) {
    auto run = [this](std::uint32_t seed) {
        ParticleEmitter* emitter = MakeEmitter(seed);
        emitter->settings().rate = 30;
        emitter->settings().rotationSpeed = {-90, 90};
        Frame(20);
        std::vector<eng::Vertex> drawn = Drawn(*emitter);
        eng::Destroy(emitter->gameObject());
        Frame();
        return drawn;
    };
    const auto first = run(11);
    const auto again = run(11);
    const auto other = run(12);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, again[i].position);
    // Emission by rate does not depend on the seed, so another seed gives as many vertices and
    // only their places differ.
    ASSERT_EQ(first.size(), other.size());
    EXPECT_NE(first[0].position, other[0].position);
}

// An emitter without a seed of its own follows the run's seed (the command line's
// --seed), so a seeded run shows the same effects.
TEST_F(ParticleEmitterTest, UnseededEmittersFollowTheRunsSeed) {
    auto run = [this](std::uint64_t runSeed) {
        // Seeded before the emitter exists, so this value is in force whenever the emitter takes
        // its seed from the run.
        eng::Random::Seed(runSeed);
        ParticleEmitter* emitter = MakeEmitter(0);
        emitter->settings().rate = 30;
        Frame(20);
        std::vector<eng::Vertex> drawn = Drawn(*emitter);
        eng::Destroy(emitter->gameObject());
        Frame();
        return drawn;
    };
    const auto first = run(5);
    const auto again = run(5);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, again[i].position);
}

TEST_F(ParticleEmitterTest, StopLetsLiveParticlesFinishAndTheyKeepThePictureDirty) {
    ParticleEmitter* emitter = MakeEmitter();
    emitter->settings().bursts = {{0, 5}};
    // Half a second is 30 frames: at the first count 11 have run and the five still live, at the
    // second 41 have run and they are gone.
    emitter->settings().lifetime = {0.5f, 0.5f};
    const eng::TexturePtr picture = uitest::MakeTexture(8, 8);
    picture->pixels().Fill(255, 255, 255, 255);  // it shows: a wholly clear one draws nothing
    emitter->SetTexture(picture);
    Frame();
    emitter->Stop();
    EXPECT_FALSE(emitter->isPlaying());
    const auto before = eng::RenderState::version();
    Frame(10);
    EXPECT_EQ(emitter->particleCount(), 5);
    EXPECT_GE(eng::RenderState::version(), before + 10);
    EXPECT_EQ(Drawn(*emitter).size(), 20u);  // four corners each, one call
    emitter->SetTexture(uitest::MakeTexture(8, 8));
    EXPECT_TRUE(Drawn(*emitter).empty()) << "nothing of a clear picture shows";
    emitter->SetTexture(picture);

    Frame(30);
    EXPECT_EQ(emitter->particleCount(), 0);
    EXPECT_FALSE(emitter->isAlive());
    // Read only after the texture changes and the last particle's end, so that a later rise could
    // come only from an idle emitter.
    const auto settled = eng::RenderState::version();
    Frame(5);
    EXPECT_EQ(eng::RenderState::version(), settled);
    EXPECT_TRUE(Drawn(*emitter).empty());
}

TEST_F(ParticleEmitterTest, DisablingClearsAndEnablingPlaysAgain) {
    ParticleEmitter* emitter = MakeEmitter();
    emitter->settings().bursts = {{0, 3}};
    Frame();
    ASSERT_EQ(emitter->particleCount(), 3);
    emitter->gameObject()->SetActive(false);
    // No frame runs before this check: disabling must empty the emitter at once. Enabling restarts
    // its time, so the burst at 0 fires again and gives 3, not 6.
    EXPECT_EQ(emitter->particleCount(), 0);
    emitter->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(emitter->particleCount(), 3);
    emitter->Clear();
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, LayoutFields) {
    auto tree = eng::LayoutLoader::FromText(R"({"name": "Effect", "components": [{"type": "ParticleEmitter",
        "rate": 5, "bursts": [[0, 4], [0.5, 2]], "lifetime": [1, 2], "speed": 80, "gravity": [0, -100],
        "startColor": "#FFFF00", "endColor": "#FF000000", "loop": false, "duration": 2, "seed": 3,
        "playOnAwake": false, "maxParticles": 50}]})",
                                            "Test/Effect");
    ASSERT_NE(tree, nullptr);
    const ParticleEmitter* emitter = tree->GetComponent<ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    const ParticleEmitter::Settings& s = emitter->settings();
    EXPECT_EQ(s.bursts.size(), 2u);
    EXPECT_FLOAT_EQ(s.lifetime.max, 2.0f);
    // A single number in the layout is accepted where a range is expected.
    EXPECT_FLOAT_EQ(s.speed.min, 80.0f);
    EXPECT_FLOAT_EQ(s.gravity.y, -100.0f);
    EXPECT_FLOAT_EQ(s.endColor.a, 0.0f);
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(s.maxParticles, 50);
    EXPECT_EQ(ErrorCount(), 0);

    // The burst at time 0 would show within these five frames if the copy played by itself, so
    // playOnAwake must survive both loading and copying.
    GameObject* live = eng::Instantiate(*tree, canvas);
    Frame(5);
    EXPECT_EQ(live->GetComponent<ParticleEmitter>()->particleCount(), 0);  // waits for Play
    EXPECT_FALSE(emitter->raycastTarget());
}

}  // namespace
