/*
 * Plays generated clips through audio sources on the silent back end and checks what each source
 * reports. Sources are created through the engine's objects, then frames of 1/60 s are run, so a
 * clip's length translates straight into a frame count and no real time is waited for. The engine
 * and the audio system are shared singletons, which is why the fixture sets both up anew for each
 * test. The last test swaps the back end under sources that are already playing or paused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using eng::AudioSource;
using eng::AudioSystem;
using services_test::Frame;
using services_test::Frames;

// The bytes are a generated WAV of the wanted length, so no sound file has to exist under the
// path. The path still matters: its last part is the name that musicPlaying reports.
eng::AudioClipPtr Clip(const char* path, double seconds) {
    std::string error;
    return eng::AudioClip::FromBytes(path, services_test::MakeWav(seconds), error);
}

// Gives each test an empty engine, an empty log and a silent back end at full master volume.
class AudioSourceTest : public ::testing::Test {
protected:
    // The log is cleared because one test counts its lines exactly. The master volume is put back
    // to 1 because the audio system outlives a test, and the volume test leaves it at 0.5.
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        eng::Engine::Instance().Reset();
        AudioSystem::Instance().UseSilent();
        AudioSystem::Instance().SetMasterVolume(1);
    }
    void TearDown() override { eng::Engine::Instance().Reset(); }

    // Play-on-awake is on unless switched off, as the test of that feature relies on, so it is
    // turned off here and nothing sounds until a test calls Play. The source belongs to its
    // object, so callers must not delete it.
    AudioSource* MakeSource(const char* name, eng::AudioClipPtr clip, bool loop = false) {
        auto* source = eng::GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }
    // Looks the volume up by the source's voice, so call it only after Play. The cast is to a
    // reference: with another kind of back end installed it throws std::bad_cast.
    static float HeardVolume(const AudioSource& source) {
        auto& silent = dynamic_cast<eng::SilentAudioBackend&>(AudioSystem::Instance().backend());
        return silent.VolumeOf(source.voice());
    }
};

TEST_F(AudioSourceTest, OneShotStopsByItselfOnceItsLengthHasPassed) {
    AudioSource* source = MakeSource("Effect", Clip("Sounds/right", 1.0));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 59 frames bring the position to 59/60 s, about 0.983, just short of the clip's one second.
    // The next frame reaches the end.
    Frames(59);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 59.0 / 60.0, 1e-4);
    Frames(1);
    EXPECT_FALSE(source->isPlaying()) << "ended after 60 frames of 1/60 s";
    EXPECT_FALSE(source->hasVoice());
    EXPECT_EQ(source->time(), 0.0);
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "a finished source plays again from the start";
}

TEST_F(AudioSourceTest, LoopingSourceGoesOnUntilStopped) {
    AudioSource* music = MakeSource("Music", Clip("Sounds/background", 0.5), true);
    music->Play();
    Frames(200);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->time(), 0.5);
    // 200 frames are 3.333 s, which is six full rounds of 0.5 s and 0.333 s into the seventh.
    EXPECT_NEAR(music->time(), std::fmod(200.0 / 60.0, 0.5), 1e-3);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    Frame();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, PausedSourceNeverFinishesAndResumesWhereItWas) {
    AudioSource* source = MakeSource("Effect", Clip("Sounds/hint", 1.0));
    source->Play();
    Frames(30);
    source->Pause();
    // Ten seconds pass, ten times the clip's length, so a pause that let the position run on would
    // end the source here.
    Frames(600);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_TRUE(source->hasVoice()) << "a paused source is not finished";
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Half of the clip was played before the pause, so exactly 30 more frames are left: 29 still
    // play and the 30th ends it.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, InactiveObjectHoldsItsSourceAndResumesWhenActive) {
    AudioSource* source = MakeSource("Effect", Clip("Sounds/hint", 1.0));
    source->Play();
    Frames(30);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // The 600 frames would outlast the clip many times over. The position must still be 0.5 s
    // afterwards, since the time an object spends inactive does not count as played.
    Frames(600);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-4);

    // Paused while inactive (how a pooled sound is paused): stays paused when shown again.
    source->gameObject()->SetActive(false);
    source->Pause();
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayNeedsAClipAndAnEnabledSource) {
    AudioSource* none = MakeSource("NoClip", nullptr);
    none->Play();
    EXPECT_FALSE(none->isPlaying());
    AudioSource* disabled = MakeSource("Disabled", Clip("Sounds/x", 1.0));
    disabled->SetEnabled(false);
    disabled->Play();
    EXPECT_FALSE(disabled->isPlaying());
    // Only one line is expected from two refused calls: playing without a clip is silent, while
    // playing a disabled source warns and names its object.
    const auto lines = eng::Log::Recent(5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("Disabled"), std::string::npos);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectComesIn) {
    // The detached object acts as a template that is not in the scene. Play-on-awake is left at
    // its default, and it is the instantiated copy that starts to play.
    auto object = eng::GameObject::CreateDetached("Jingle");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(Clip("Sounds/win", 1.0));
    eng::GameObject* copy = eng::Instantiate(*object);
    EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWherePlayStarts) {
    AudioSource* source = MakeSource("Effect", Clip("Sounds/x", 1.0));
    source->SetTime(0.75);
    EXPECT_EQ(source->time(), 0.75);
    source->Play();
    // From 0.75 s, 14 frames reach about 0.983 s and the 15th reaches 1.0 s, where the clip ends.
    Frames(14);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    Frames(20);
    source->SetTime(0.0);
    EXPECT_NEAR(source->time(), 0.0, 1e-9) << "rewinding a playing source";
    // Without the rewind, 20 + 59 = 79 frames would run past the 60 that the clip lasts, so still
    // playing here proves that the position really went back.
    Frames(59);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, HeardVolumeIsVolumeTimesMasterAndZeroWhenMuted) {
    AudioSource* source = MakeSource("Effect", Clip("Sounds/x", 10.0));
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_FLOAT_EQ(HeardVolume(*source), 0.5f);
    AudioSystem::Instance().SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(HeardVolume(*source), 0.25f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(HeardVolume(*source), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source still plays";
    source->SetMute(false);
    // 2.0 is cut to 1 before the master volume is applied, so 1 x 0.5 = 0.5 is heard and not 1.0.
    source->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(HeardVolume(*source), 0.5f) << "volume is clamped to 1";
}

TEST_F(AudioSourceTest, MusicPlayingNamesTheLoopingClipStartedLast) {
    EXPECT_FALSE(AudioSystem::Instance().musicPlaying());
    AudioSource* effect = MakeSource("Effect", Clip("Sounds/btnclick", 5.0));
    effect->Play();
    EXPECT_FALSE(AudioSystem::Instance().musicPlaying()) << "effects are not music";
    AudioSource* background = MakeSource("Music", Clip("Sounds/background", 1.0), true);
    background->Play();
    // The name is the clip's path without its folder, and only looping sources are considered.
    EXPECT_EQ(AudioSystem::Instance().musicPlaying(), std::optional<std::string>("background"));
    AudioSource* christmas = MakeSource("Music2", Clip("Sounds/shengdan", 1.0), true);
    christmas->Play();
    EXPECT_EQ(AudioSystem::Instance().musicPlaying(), std::optional<std::string>("shengdan"));
    // A paused loop no longer counts as music, so the answer falls back to the one started before
    // it, which is still playing.
    christmas->Pause();
    EXPECT_EQ(AudioSystem::Instance().musicPlaying(), std::optional<std::string>("background"));
    background->Stop();
    EXPECT_FALSE(AudioSystem::Instance().musicPlaying());
    eng::Destroy(christmas->gameObject());
    Frame();
    EXPECT_FALSE(AudioSystem::Instance().musicPlaying());
}

TEST_F(AudioSourceTest, OverlappingEffectsPlayOnTheirOwnVoices) {
    // Both sources share one clip of 0.5 s, or 30 frames. The first plays over frames 0 to 30 and
    // the second over 15 to 45, so each end must be tracked for its own voice.
    auto clip = Clip("Sounds/btnclick", 0.5);
    AudioSource* first = MakeSource("Click1", clip);
    AudioSource* second = MakeSource("Click2", clip);
    first->Play();
    Frames(15);
    second->Play();
    Frames(15);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    Frames(15);
    EXPECT_FALSE(second->isPlaying());
}

}  // namespace

namespace {

// The window opens its sound device after start-up music has begun on the silent one:
// a hand-over carries on what plays from where it is and keeps a pause, where Use stops
// everything.
TEST_F(AudioSourceTest, AHandOverCarriesPlayingAndPausedSourcesOnToTheNewBackEnd) {
    // One source of each kind: playing, paused and never started. The idle one must not gain a
    // voice from the hand-over.
    AudioSource* music = MakeSource("Music", Clip("Sounds/background", 10.0), true);
    AudioSource* paused = MakeSource("Paused", Clip("Sounds/win", 3.0));
    AudioSource* idle = MakeSource("Idle", Clip("Sounds/right", 1.0));
    music->Play();
    paused->Play();
    Frames(30);
    paused->Pause();

    ASSERT_TRUE(AudioSystem::Instance().HandOver(std::make_unique<eng::SilentAudioBackend>()));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5, 1e-4);
    EXPECT_TRUE(paused->isPaused());
    EXPECT_NEAR(paused->time(), 0.5, 1e-4);
    EXPECT_FALSE(idle->hasVoice());
    EXPECT_EQ(AudioSystem::Instance().musicPlaying(), "background");
    // Running on after the swap shows that the new back end really advances the music, from 0.5 s
    // to 1.0 s, while the paused source stays at 0.5 s.
    Frames(30);
    EXPECT_NEAR(music->time(), 1.0, 1e-4);
    EXPECT_NEAR(paused->time(), 0.5, 1e-4);

    EXPECT_FALSE(AudioSystem::Instance().HandOver(nullptr));  // a device that did not open
    EXPECT_TRUE(music->isPlaying());
    AudioSystem::Instance().Use(std::make_unique<eng::SilentAudioBackend>());
    EXPECT_FALSE(music->hasVoice());
    EXPECT_FALSE(paused->hasVoice());
}

}  // namespace
