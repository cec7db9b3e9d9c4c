/*
 * Drives the sound manager through loading, playing, stopping and clearing, and checks its own
 * bookkeeping against what the audio system reports as playing. Loaded() writes generated WAV
 * files of known length into a temporary folder, so tests can time playback in frames. The
 * PQGameConst switches and background index are global state that decides what may sound and which
 * track is chosen, so a test sets them before the call that should notice them. A manager that has
 * loaded with music on already has one player in use, which is why many expected counts include
 * the music.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/SoundObject.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "progress/sounds/PQSoundManager.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using services_test::Frame;
using services_test::Frames;
using SoundHandle = PQSoundManager::SoundHandle;

// Long enough for two clicks one frame apart to overlap. The overlap test counts on exactly 30
// frames, so a change here changes its numbers too.
constexpr double kEffectSeconds = 0.5;  // 30 frames
// 120 frames, so the looping check of 600 frames runs through the clip five times.
constexpr double kMusicSeconds = 2.0;

class PQSoundManagerTest : public ::testing::Test {
protected:
    // The engine, the resource cache and the PQGameConst values outlive a single test, so each is
    // put back before the next begins. The log is cleared last, so lines written during this setup
    // don't reach tests that compare the logged lines exactly.
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        eng::Resources::ClearCache();
        eng::AudioSystem::Instance().UseSilent();
        PQGameConst::ResetToStartValues();
        eng::Resources::SetRoots({content.root()});
        eng::Log::ClearRecent();
    }
    // The fixture's members are destroyed after this runs, so the roots stop naming the folder in
    // `content` before it goes.
    void TearDown() override {
        eng::Engine::Instance().Reset();
        eng::Resources::ClearCache();
        eng::Resources::SetRoots({});
        PQGameConst::ResetToStartValues();
    }

    // Writes every sound of the game except `leftOut`, then loads them.
    PQSoundManager* Loaded(const std::string& leftOut = "") {
        // Every file has to be on disk before OnLoadRes below looks for it, so the manager is
        // asked for its names first and told to load last.
        for (const std::string& name : PQSoundManager::instance()->m_SoundNameList) {
            if (name == leftOut) continue;
            // The two music names get the 2 second clip; every other sound gets the half second
            // one.
            const bool music = name == PQGameDefine::background || name == PQGameDefine::background2;
            const double seconds = music ? kMusicSeconds : kEffectSeconds;
            content.WriteBytes("Sounds/" + name + ".wav", services_test::MakeWav(seconds));
        }
        PQSoundManager* manager = PQSoundManager::instance();
        // Besides filing the clips, this starts the background music when music is switched on, so
        // the caller usually gets a manager with one player in use.
        manager->OnLoadRes();
        return manager;
    }

    // No music becomes an empty string, so a test can compare silence and a track name in the same
    // way.
    static std::string MusicPlaying() { return eng::AudioSystem::Instance().musicPlaying().value_or(""); }
    // A null handle counts as not playing, so a sound that was refused and one that has stopped
    // both give false.
    static bool Playing(const SoundHandle& sound) { return sound && sound->GetAudioSource()->isPlaying(); }
    // Looks back over the latest 200 lines only, keeping those of exactly this level in the order
    // the log gives them.
    static std::vector<std::string> Lines(eng::LogLevel level) {
        std::vector<std::string> texts;
        for (const auto& line : eng::Log::Recent(200)) {
            if (line.level == level) texts.push_back(line.text);
        }
        return texts;
    }

    // gtest builds a new fixture object for each test, so the files one test writes don't reach
    // another.
    services_test::TempFolder content;
};

TEST_F(PQSoundManagerTest, LoadingFilesEverySoundAndStartsTheLoopingMusic) {
    PQSoundManager* manager = Loaded();
    EXPECT_EQ(manager->m_SoundNameList.size(), 17u);
    EXPECT_EQ(manager->m_SoundNameList[2], "shengdan");
    for (const std::string& name : manager->m_SoundNameList) EXPECT_TRUE(manager->HasClip(name)) << name;

    const std::vector<std::string> info = Lines(eng::LogLevel::Info);
    ASSERT_EQ(info.size(), 2u);
    // rfind with start position 0 can match only at the beginning, so this checks the prefix and
    // lets the rest of the line vary.
    EXPECT_EQ(info[0].rfind("loadsoundstart:", 0), 0u);
    EXPECT_EQ(info[1].rfind("loadsoundend:", 0), 0u);
    EXPECT_TRUE(Lines(eng::LogLevel::Error).empty());

    const SoundHandle music = manager->GetBGSoundObject();
    ASSERT_TRUE(Playing(music));
    EXPECT_TRUE(music->m_IsBGM);
    EXPECT_EQ(music->gameObject()->name(), "background");
    EXPECT_EQ(music->gameObject()->parent(), manager->gameObject());
    Frames(600);
    EXPECT_EQ(MusicPlaying(), "background") << "it loops";
    EXPECT_EQ(manager->InUseCount(), 1u);
}

TEST_F(PQSoundManagerTest, TheGamesOwnContentHoldsEverySound) {
    // Replaces the temporary folder with the real content, so a name in the list without a file
    // behind it fails here, though the other tests would generate one for it.
    eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
    PQSoundManager* manager = PQSoundManager::instance();
    manager->OnLoadRes();
    for (const std::string& name : manager->m_SoundNameList) EXPECT_TRUE(manager->HasClip(name)) << name;
    EXPECT_TRUE(Lines(eng::LogLevel::Error).empty());
    EXPECT_EQ(MusicPlaying(), "background");
}

TEST_F(PQSoundManagerTest, TheMusicFollowsTheChosenBackground) {
    struct Case {
        int background;
        const char* music;
    };
    // 9 and 10 stand on either side of the change of track.
    for (const Case& c : {Case{0, "background"}, Case{9, "background"}, Case{10, "shengdan"}}) {
        PQGameConst::PQBackGroundIconIndex = c.background;
        Loaded();
        EXPECT_EQ(MusicPlaying(), c.music) << "background " << c.background;
        // Ends this round's manager and its music, so the next round loads and chooses its track
        // from the start.
        eng::Engine::Instance().Reset();
    }
}

TEST_F(PQSoundManagerTest, EachSwitchSilencesOnlyItsOwnKind) {
    PQSoundManager* manager = Loaded();
    struct Case {
        bool effectsOn;
        bool musicOn;
        bool isBGM;
        bool plays;
    };
    // The fourth value is whether the sound should be heard. The second and last rows show each
    // kind playing or staying silent by its own switch while the other switch says the opposite.
    const Case cases[] = {
        {true, true, false, true},  {false, true, false, false}, {true, false, false, true},
        {true, true, true, true},   {true, false, true, false},  {false, true, true, true},
    };
    for (const Case& c : cases) {
        PQGameConst::IsRadioOn = c.effectsOn;
        PQGameConst::IsVoice = c.musicOn;
        const char* name = c.isBGM ? PQGameDefine::background2 : PQGameDefine::btnclick;
        const SoundHandle sound = manager->Play(name, 1, c.isBGM, c.isBGM);
        EXPECT_EQ(Playing(sound), c.plays) << name << " effects " << c.effectsOn << " music " << c.musicOn;
    }
    // The last case started background2, which has taken over from the track that loading began.
    EXPECT_EQ(MusicPlaying(), "shengdan");
    EXPECT_TRUE(Lines(eng::LogLevel::Error).empty()) << "a silenced sound is not an error";
}

TEST_F(PQSoundManagerTest, WithMusicOffAtStartNoneStartsUntilItIsSwitchedOn) {
    // Has to be set before Loaded(), because loading itself starts the music.
    PQGameConst::IsVoice = false;
    PQGameConst::PQBackGroundIconIndex = 10;
    PQSoundManager* manager = Loaded();
    EXPECT_FALSE(manager->GetBGSoundObject());
    EXPECT_EQ(MusicPlaying(), "");
    EXPECT_TRUE(Playing(manager->Play(PQGameDefine::btnclick))) << "effects still play";

    PQGameConst::IsVoice = true;
    // The index set to 10 before loading still decides the track when the music starts late.
    const SoundHandle music = manager->PlayBackgroundMusic();
    EXPECT_EQ(manager->GetBGSoundObject(), music);
    EXPECT_EQ(MusicPlaying(), "shengdan");
}

TEST_F(PQSoundManagerTest, RestartingTheMusicLeavesOnePlayerPlaying) {
    PQSoundManager* manager = Loaded();
    const SoundHandle first = manager->GetBGSoundObject();
    PQGameConst::PQBackGroundIconIndex = 10;
    const SoundHandle festive = manager->PlayBackgroundMusic();
    EXPECT_FALSE(Playing(first));
    EXPECT_TRUE(Playing(festive));
    // One player in use shows that the first was handed back, not merely silenced.
    EXPECT_EQ(manager->InUseCount(), 1u);
}

TEST_F(PQSoundManagerTest, AMissingClipIsLeftOutAndPlayingItLogsTheError) {
    PQSoundManager* manager = Loaded(PQGameDefine::win);
    EXPECT_FALSE(manager->HasClip(PQGameDefine::win));
    EXPECT_TRUE(manager->HasClip(PQGameDefine::wrong));
    // Drops anything the incomplete load may have logged, so the comparison below sees only what
    // Play writes.
    eng::Log::ClearRecent();
    EXPECT_FALSE(manager->Play(PQGameDefine::win));
    EXPECT_EQ(Lines(eng::LogLevel::Error), std::vector<std::string>{"不存在该音效资源win"});
    EXPECT_EQ(manager->InUseCount(), 1u) << "only the music";
}

TEST_F(PQSoundManagerTest, QuickClicksOverlapOnTwoPlayersThatReturnWhenTheyEnd) {
    PQSoundManager* manager = Loaded();
    const SoundHandle first = manager->Play(PQGameDefine::btnclick);
    Frame();
    const SoundHandle second = manager->Play(PQGameDefine::btnclick);
    EXPECT_NE(first, second);
    EXPECT_TRUE(Playing(first) && Playing(second));
    EXPECT_EQ(manager->InUseCount(), 3u);

    // The first click has now run 1 + 29 = 30 frames and ended, while the second has run 29 and
    // needs one more.
    Frames(29);
    EXPECT_FALSE(Playing(first));
    EXPECT_EQ(manager->InUseCount(), 2u);
    Frame();
    EXPECT_EQ(manager->InUseCount(), 1u);
    EXPECT_TRUE(Playing(manager->GetBGSoundObject()));

    EXPECT_EQ(manager->Play(PQGameDefine::btnclick), first) << "the player that stopped first comes back first";
    EXPECT_EQ(manager->Play(PQGameDefine::btnclick), second);
    // The music's player and the two click players: the later clicks made no new objects.
    EXPECT_EQ(manager->gameObject()->childCount(), 3u);
}

TEST_F(PQSoundManagerTest, StoppedMusicForgetsItselfAndReplaysOnTheSamePlayer) {
    PQSoundManager* manager = Loaded();
    const SoundHandle music = manager->GetBGSoundObject();
    music->Stop(false);
    EXPECT_FALSE(manager->GetBGSoundObject());
    EXPECT_EQ(manager->InUseCount(), 0u);
    EXPECT_EQ(MusicPlaying(), "");
    // The music's player is the only one made so far, so asking again has to bring the same one
    // back.
    EXPECT_EQ(manager->PlayBackgroundMusic(), music);
}

TEST_F(PQSoundManagerTest, RemoveSoundByNameStopsTheFirstOfThatName) {
    PQSoundManager* manager = Loaded();
    const SoundHandle first = manager->Play(PQGameDefine::hint);
    const SoundHandle second = manager->Play(PQGameDefine::hint);
    manager->RemoveSound(std::string(PQGameDefine::hint));
    EXPECT_FALSE(Playing(first));
    EXPECT_TRUE(Playing(second));
    // The music and the second hint remain of three; an unknown name below takes nothing away.
    EXPECT_EQ(manager->InUseCount(), 2u);
    manager->RemoveSound(std::string("nosuch"));
    EXPECT_EQ(manager->InUseCount(), 2u);
}

TEST_F(PQSoundManagerTest, OnClearSilencesEverythingAndReturnsEveryPlayer) {
    PQSoundManager* manager = Loaded();
    manager->Play(PQGameDefine::right);
    manager->Play(PQGameDefine::wrong);
    manager->OnClear();
    EXPECT_EQ(manager->InUseCount(), 0u);
    EXPECT_FALSE(manager->GetBGSoundObject());
    EXPECT_EQ(MusicPlaying(), "");
    // Returned players stay as inactive children instead of being destroyed, which lets the second
    // round below reuse them.
    for (const auto& child : manager->gameObject()->children()) EXPECT_FALSE(child->activeSelf()) << child->name();

    manager->PlayBackgroundMusic();
    manager->Play(PQGameDefine::right);
    manager->Play(PQGameDefine::wrong);
    EXPECT_EQ(manager->gameObject()->childCount(), 3u) << "all reused from the pools";
}

TEST_F(PQSoundManagerTest, APlacedSoundPlaysOnlyWhileEffectsAreOn) {
    PQSoundManager* manager = Loaded();
    const SoundHandle placed = manager->Play(PQGameDefine::arrangement, eng::Vec2{120, -40}, 1, false, false);
    ASSERT_TRUE(Playing(placed));
    EXPECT_EQ(placed->gameObject()->position(), (eng::Vec2{120, -40}));

    PQGameConst::IsRadioOn = false;
    // Music is still switched on here, yet a call with both last flags true is refused: this form
    // of Play heeds the effects switch even then.
    EXPECT_FALSE(manager->Play(PQGameDefine::background, eng::Vec2{}, 1, true, true));
}

TEST_F(PQSoundManagerTest, DeliveredClipsAreFiledAndFailuresLogged) {
    PQSoundManager* manager = PQSoundManager::instance();
    std::string error;
    eng::AudioClipPtr clip = eng::AudioClip::FromBytes("Sounds/extra", services_test::MakeWav(0.1), error);
    manager->Finish(clip, "extra");
    // A delivery that is not a clip is passed over without an error: the log at the end holds the
    // "lost" line alone.
    manager->Finish(std::string("text"), "text");
    EXPECT_TRUE(manager->HasClip("extra"));
    EXPECT_FALSE(manager->HasClip("text"));
    EXPECT_TRUE(Playing(manager->Play("extra")));

    manager->Failure("lost");
    EXPECT_EQ(Lines(eng::LogLevel::Error), std::vector<std::string>{"资源加载失败：lost"});
}

TEST_F(PQSoundManagerTest, DestroyingTheManagerStopsEverySound) {
    PQSoundManager* manager = Loaded();
    manager->Play(PQGameDefine::win);
    eng::Destroy(manager->gameObject());
    // Gives the engine a frame to carry out the destruction before the result is checked.
    Frame();
    EXPECT_FALSE(PQSoundManager::exists());
    EXPECT_EQ(MusicPlaying(), "");
}

}  // namespace
