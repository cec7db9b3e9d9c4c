/*
 * Tests the sound player component and the pooled sound system built on it, by stepping frames
 * with silent audio output. The first tests play clips on a lone SoundObject and count its stop
 * calls through the fixture. The later ones register clips by name with Finish, which has to come
 * before Play can find them, and then follow the players through the system's counts. Times are
 * given in frames at sixty a second: a one-second clip still plays after 59 frames and has ended
 * after 60.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/audio/SoundObject.h"
#include "framework/audio/SoundSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using Framework::SoundObject;
using Framework::SoundSystem;
using services_test::Frame;
using services_test::Frames;

// The WAV bytes are generated in memory, so no sound file is needed. The clip's own name carries
// the Sounds/ folder, while the tests register it with the system under the bare name.
eng::AudioClipPtr Clip(const std::string& name, double seconds) {
    std::string error;
    return eng::AudioClip::FromBytes("Sounds/" + name, services_test::MakeWav(seconds), error);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        eng::AudioSystem::Instance().UseSilent();
        // Cleared last, so that nothing logged by the set-up itself turns up in a test that reads
        // the log.
        eng::Log::ClearRecent();
    }
    void TearDown() override { eng::Engine::Instance().Reset(); }

    // A player on an object of its own, with a handler that counts the stops it is told.
    SoundObject* MakePlayer() {
        // Each player gets its own object because pausing or stopping deactivates the whole
        // object; two players on one would silence each other.
        SoundObject* sound = eng::GameObject::Create("Player")->AddComponent<SoundObject>();
        sound->AddStopHandler(SoundObject::StopHandler::Bind(this, "count", [this](SoundObject&) { ++stops; }));
        return sound;
    }

    // A sound system told about one-second effects and a two-second music clip.
    static SoundSystem* System() {
        // Clips are handed straight to Finish under the names Play will ask for, so a test can
        // play them at once without loading anything.
        SoundSystem* system = SoundSystem::instance();
        for (const char* effect : {"btnclick", "right", "wrong"}) system->Finish(Clip(effect, 1.0), effect);
        system->Finish(Clip("background", 2.0), "background");
        system->Finish(Clip("shengdan", 2.0), "shengdan");
        return system;
    }

    // A handle turns false once its object is destroyed, so it is tested before the source is
    // reached through it.
    static bool Playing(const eng::Handle<SoundObject>& sound) {
        return sound && sound->GetAudioSource()->isPlaying();
    }

    // Shared by all players a test makes with MakePlayer, so with two of them it is the sum of
    // their stops.
    int stops = 0;
};

// --- the player on its own --------------------------------------------------------

TEST_F(SoundTest, CreationFindsTheSourceBesideItOrAddsOneAndNeverPlaysOnAwake) {
    eng::GameObject* withSource = eng::GameObject::Create("WithSource");
    eng::AudioSource* existing = withSource->AddComponent<eng::AudioSource>();
    // Switched on first, so that finding it off afterwards shows that adding the SoundObject
    // changed it.
    existing->SetPlayOnAwake(true);
    EXPECT_EQ(withSource->AddComponent<SoundObject>()->GetAudioSource(), existing);
    EXPECT_FALSE(existing->playOnAwake());

    SoundObject* bare = eng::GameObject::Create("Bare")->AddComponent<SoundObject>();
    ASSERT_NE(bare->GetAudioSource(), nullptr);
    EXPECT_FALSE(bare->GetAudioSource()->playOnAwake());
}

TEST_F(SoundTest, OneShotStopsByItselfInTheFrameItEndsAndTellsItsHandlersOnce) {
    SoundObject* sound = MakePlayer();
    // The last two arguments are loop and music, in that order; both are off for an ordinary
    // effect.
    sound->Play(Clip("right", 1.0), 0.5f, false, false);
    EXPECT_FALSE(sound->m_IsBGM);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.5f);
    Frames(59);
    EXPECT_TRUE(sound->GetAudioSource()->isPlaying());
    EXPECT_EQ(stops, 0);
    Frame();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(sound->gameObject()->activeSelf());
    EXPECT_EQ(sound->GetAudioSource()->clip(), nullptr) << "a stop clears the clip";
    EXPECT_FALSE(sound->GetAudioSource()->enabled());
    EXPECT_FALSE(sound->HasStopHandlers());
    // Two more seconds and an explicit stop must add nothing to the count.
    Frames(120);
    sound->Stop(false);
    EXPECT_EQ(stops, 1) << "the handler list was emptied at the first stop";
}

TEST_F(SoundTest, LoopingAndPausedSoundsNeverStopByThemselves) {
    SoundObject* music = MakePlayer();
    // A half-second loop: by the end of the 330 frames below it has run eleven times its length
    // without stopping.
    music->Play(Clip("background", 0.5), 1, true, true);
    SoundObject* effect = MakePlayer();
    effect->Play(Clip("hint", 1.0), 1, false, false);
    Frames(30);
    // Half of the one-second clip has been played by now. The 300 frames that follow would end it
    // many times over if the pause did not hold its position.
    effect->Pause();
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    Frames(300);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(music->GetAudioSource()->isPlaying());
    EXPECT_TRUE(effect->GetAudioSource()->isPaused());

    effect->UnPause();
    EXPECT_TRUE(effect->GetAudioSource()->isPlaying());
    Frames(29);
    EXPECT_EQ(stops, 0) << "the paused half second is not lost";
    // 30 frames before the pause and 29 after it make 59 of 60; these two carry the clip past its
    // end.
    Frames(2);
    EXPECT_EQ(stops, 1);
    music->Stop(false);
    EXPECT_EQ(stops, 2);
}

TEST_F(SoundTest, ReplayStartsAgainFromTheBeginningButNotAfterAStop) {
    SoundObject* sound = MakePlayer();
    sound->Play(Clip("win", 1.0), 1, false, false);
    Frames(45);
    sound->Replay();
    EXPECT_NEAR(sound->GetAudioSource()->time(), 0.0, 1e-6);
    // 90 frames in all, more than the clip's 60, so without the restart it would have stopped by
    // now.
    Frames(45);
    EXPECT_EQ(stops, 0) << "the replayed clip has a quarter second left";

    sound->Stop(false);
    // The stop cleared the clip, so Replay has nothing to start and must leave the object
    // inactive.
    sound->Replay();
    EXPECT_FALSE(sound->gameObject()->activeSelf());
    EXPECT_FALSE(sound->GetAudioSource()->isPlaying());
}

TEST_F(SoundTest, StopWithDestroyRemovesTheObjectAtTheEndOfTheFrame) {
    SoundObject* sound = MakePlayer();
    const eng::Handle<eng::GameObject> object(sound->gameObject());
    sound->Play(Clip("wrong", 1.0), 1, false, false);
    sound->Stop(true);
    // The handlers are told at once, inside Stop, while the object itself goes only with the next
    // frame.
    EXPECT_EQ(stops, 1);
    Frame();
    EXPECT_FALSE(object);
}

TEST_F(SoundTest, SettersOnAPlayerWhoseSourceIsGoneAreIgnored) {
    SoundObject* sound = MakePlayer();
    eng::Destroy(sound->GetAudioSource());
    Frame();
    EXPECT_EQ(stops, 1) << "with no source it is not playing, so it stopped";
    sound->SetAudioClip(Clip("right", 1.0));
    sound->SetLoop(true);
    sound->SetVolume(0.3f);
    EXPECT_EQ(sound->GetVolume(), 0.0f);
    // A player's object takes the name of the clip it is given, so the old name shows that
    // SetAudioClip did nothing.
    EXPECT_EQ(sound->gameObject()->name(), "Player");
}

// --- the pooled system ------------------------------------------------------------

TEST_F(SoundTest, UnknownClipPlaysNothingAndLogsNothing) {
    SoundSystem* system = System();
    eng::Log::ClearRecent();
    EXPECT_FALSE(system->Play("nosuch", 1, false, false));
    EXPECT_TRUE(eng::Log::Recent(10).empty());
    // No child means that the name was looked up before a player was made for it.
    EXPECT_EQ(system->gameObject()->childCount(), 0u);

    // A loaded result that is not a clip must not be registered, so its name stays unknown to
    // Play.
    system->Finish(std::string("not a clip"), "text");
    EXPECT_FALSE(system->Play("text", 1, false, false));
}

TEST_F(SoundTest, EffectGoesBackToThePoolWhenItEndsAndIsReusedForTheNextClip) {
    SoundSystem* system = System();
    const eng::Handle<SoundObject> first = system->Play("btnclick", 1, false, false);
    ASSERT_TRUE(Playing(first));
    EXPECT_EQ(first->gameObject()->parent(), system->gameObject());
    EXPECT_EQ(first->gameObject()->name(), "btnclick");
    EXPECT_EQ(system->EffectCount(), 1u);

    Frames(59);
    EXPECT_EQ(system->HandedOutCount(), 1u);
    Frame();
    EXPECT_EQ(system->HandedOutCount(), 0u);
    EXPECT_EQ(system->EffectCount(), 0u);
    // Handlers are dropped on the way back to the pool; left in place, they would be called again
    // when the reused player stops.
    EXPECT_FALSE(first->HasStopHandlers());

    const eng::Handle<SoundObject> next = system->Play("wrong", 1, false, false);
    // The handle is still good because the pooled object was only deactivated, not destroyed.
    EXPECT_EQ(next, first);
    EXPECT_EQ(next->gameObject()->name(), "wrong") << "the reused object takes the new clip's name";
    EXPECT_EQ(system->gameObject()->childCount(), 1u);
}

TEST_F(SoundTest, OverlappingEffectsUseTwoPlayers) {
    SoundSystem* system = System();
    const eng::Handle<SoundObject> a = system->Play("btnclick", 1, false, false);
    Frame();
    const eng::Handle<SoundObject> b = system->Play("btnclick", 1, false, false);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Playing(a) && Playing(b));
    EXPECT_EQ(system->EffectCount(), 2u);
    // The second effect started one frame after the first, so it ends at frame 61, which is the
    // last of these sixty.
    Frames(60);
    EXPECT_EQ(system->HandedOutCount(), 0u);
}

TEST_F(SoundTest, MusicStaysOutOfThePoolUntilStopped) {
    SoundSystem* system = System();
    eng::Log::ClearRecent();
    const eng::Handle<SoundObject> music = system->Play("background", 0.8f, true, true);
    EXPECT_EQ(system->GetBgmSoundObject(), music);
    EXPECT_EQ(system->EffectCount(), 0u);
    ASSERT_FALSE(eng::Log::Recent(1).empty());
    EXPECT_EQ(eng::Log::Recent(1).back().text, "播放背景音乐:background");

    Frames(600);
    EXPECT_TRUE(Playing(music));
    // Music counts as handed out but not as an effect, so the two counts differ while it plays.
    EXPECT_EQ(system->HandedOutCount(), 1u);
    system->SetBgmVolume(0.25f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.25f);

    music->Stop(false);
    EXPECT_FALSE(system->GetBgmSoundObject());
    EXPECT_EQ(system->HandedOutCount(), 0u);
}

TEST_F(SoundTest, AnOlderMusicPlayerStoppingDoesNotForgetTheNewerOne) {
    SoundSystem* system = System();
    const eng::Handle<SoundObject> old = system->Play("background", 1, true, true);
    const eng::Handle<SoundObject> festive = system->Play("shengdan", 1, true, true);
    // The system must compare the stopping player with its current music before forgetting it, or
    // this stop would lose the newer one.
    old->Stop(false);
    EXPECT_EQ(system->GetBgmSoundObject(), festive);
}

TEST_F(SoundTest, TogglesPauseAndResumeMusicAndEffectsWithoutReturningThem) {
    SoundSystem* system = System();
    // Played without looping, so that the music can also end by itself once it is resumed.
    const eng::Handle<SoundObject> music = system->Play("background", 1, false, true);
    const eng::Handle<SoundObject> effect = system->Play("right", 1, false, false);
    system->AllBgmToggle(false);
    system->AllSoundEffectToggle(false);
    Frames(300);
    EXPECT_EQ(system->HandedOutCount(), 2u) << "paused players wait longer than their clips";
    EXPECT_TRUE(music->GetAudioSource()->isPaused());
    EXPECT_TRUE(effect->GetAudioSource()->isPaused());

    system->AllBgmToggle(true);
    system->AllSoundEffectToggle(true);
    EXPECT_TRUE(Playing(music) && Playing(effect));
    // Both were paused before any frame had passed, so their full lengths remain: the effect ends
    // after 60 frames and the music after 120.
    Frames(60);
    EXPECT_EQ(system->HandedOutCount(), 1u) << "the effect ended, the two-second music not yet";
    Frames(60);
    EXPECT_EQ(system->HandedOutCount(), 0u);
}

TEST_F(SoundTest, ClearStopsAndDestroysEveryPlayerHandedOutOrIdle) {
    SoundSystem* system = System();
    system->Play("btnclick", 1, false, false);
    Frames(60);  // one idle player
    // Takes over the idle player, so only the effect after it needs a new object and the count is
    // two, not three.
    const eng::Handle<SoundObject> music = system->Play("background", 1, true, true);
    const eng::Handle<SoundObject> effect = system->Play("right", 1, false, false);
    ASSERT_EQ(system->gameObject()->childCount(), 2u);
    const eng::Handle<SoundObject> idle = system->Play("wrong", 1, false, false);
    ASSERT_EQ(system->gameObject()->childCount(), 3u);
    // Puts this player back in the pool, so that Clear meets music, a running effect and an idle
    // player together.
    idle->Stop(false);

    system->Clear();
    EXPECT_FALSE(system->GetBgmSoundObject());
    EXPECT_EQ(system->EffectCount(), 0u);
    EXPECT_FALSE(eng::AudioSystem::Instance().musicPlaying());
    Frame();
    EXPECT_EQ(system->gameObject()->childCount(), 0u);
    EXPECT_FALSE(music || effect || idle);
}

TEST_F(SoundTest, DestroyingTheSystemWithSoundsPlayingIsQuiet) {
    SoundSystem* system = System();
    system->Play("background", 1, true, true);
    system->Play("right", 1, false, false);
    // The players are children of this object and go with it while they are still playing.
    eng::Destroy(system->gameObject());
    Frame();
    EXPECT_FALSE(eng::AudioSystem::Instance().musicPlaying());
    EXPECT_FALSE(SoundSystem::exists());
}

TEST_F(SoundTest, OnInitKeepsTheSystemAcrossSceneChanges) {
    SoundSystem* system = System();
    system->OnInit();
    const eng::Handle<SoundObject> music = system->Play("background", 1, true, true);
    // Stands for a scene change: the system has to survive it, and the playing music with it as
    // its child.
    eng::Scene::Current().UnloadNonPersistent();
    EXPECT_TRUE(SoundSystem::exists());
    EXPECT_TRUE(Playing(music));
}

}  // namespace
