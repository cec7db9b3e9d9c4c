/*
 * Drives the mixer backend through the voice numbers that Start hands out. The tests start clips
 * built from generated WAV bytes, move playback on with Advance instead of waiting, and then ask
 * IsActive and Position about a voice. Voice 0 means the clip was refused, and the newest log
 * entry then tells how serious that was. Long clips take a second route, a single stream beside
 * the effect channels, which shows in whether the clip holds backend data.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "tests/platform/resources/TestContent.h"

namespace {

// The real mixer on SDL's dummy audio driver: nothing is heard and no device is needed,
// but clips are decoded and channels handed out as in the window.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        // The driver is chosen when audio is opened, so the hint has to be set before Open.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        mixer = eng::MixerAudioBackend::Open();
        // Skipping in SetUp also skips the test body, so the tests can use mixer without a null
        // check. TearDown still runs, and resetting an empty pointer does nothing.
        if (!mixer) GTEST_SKIP() << "no dummy audio driver";
    }
    void TearDown() override {
        mixer.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    static eng::AudioClipPtr Clip(double seconds) {
        std::string error;
        return eng::AudioClip::FromBytes("Sounds/tone", services_test::MakeWav(seconds, 22050, 1), error);
    }
    std::unique_ptr<eng::MixerAudioBackend> mixer;
};

TEST_F(MixerAudioBackendTest, DecodesClipsAndPlaysThemOnSeparateChannels) {
    const eng::AudioClipPtr clip = Clip(5.0);
    const auto first = mixer->Start(clip, 0, 1, false);
    const auto second = mixer->Start(clip, 2.5, 0.5f, true);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(mixer->IsActive(first));
    EXPECT_TRUE(mixer->IsActive(second));
    EXPECT_DOUBLE_EQ(mixer->Position(second), 2.5);
    mixer->SetPaused(first, true);
    // The paused voice stays at 0.0 while the other goes from 2.5 to 3.5, which is still inside
    // the five seconds, so its loop does not wrap the number.
    mixer->Advance(1.0);
    EXPECT_TRUE(mixer->IsActive(first)) << "a paused channel is not finished";
    EXPECT_DOUBLE_EQ(mixer->Position(first), 0.0);
    EXPECT_DOUBLE_EQ(mixer->Position(second), 3.5);
    mixer->Stop(first);
    EXPECT_FALSE(mixer->IsActive(first));
    EXPECT_TRUE(mixer->IsActive(second));
}

TEST_F(MixerAudioBackendTest, ThirtyTwoEffectsOverlapAndTheNextOneIsRefusedWithAWarning) {
    const eng::AudioClipPtr clip = Clip(5.0);
    std::vector<eng::AudioBackend::Voice> voices;
    for (int i = 0; i < eng::MixerAudioBackend::kChannels; ++i) voices.push_back(mixer->Start(clip, 0, 1, false));
    for (auto voice : voices) EXPECT_NE(voice, 0u);
    // With the channels full, the newcomer is turned away and no playing voice is cut off for it.
    EXPECT_EQ(mixer->Start(clip, 0, 1, false), 0u);
    ASSERT_FALSE(eng::Log::Recent(1).empty());
    EXPECT_EQ(eng::Log::Recent(1)[0].level, eng::LogLevel::Warning);
    mixer->Stop(voices.front());
    EXPECT_NE(mixer->Start(clip, 0, 1, false), 0u) << "a stopped voice frees its channel";
}

// Music is streamed, never decoded whole: it takes no effect channel, keeps no decoded
// copy with its clip, and pauses, reports and stops like any voice. A second long clip
// while one streams is decoded as before.
TEST_F(MixerAudioBackendTest, LongClipsStreamOneAtATime) {
    // Two seconds past the threshold, which puts both clips on the streaming route.
    const double longSeconds = eng::MixerAudioBackend::kStreamSeconds + 2;
    std::string error;
    const eng::AudioClipPtr music =
        eng::AudioClip::FromBytes("Sounds/music", services_test::MakeWav(longSeconds, 22050, 1), error);
    const eng::AudioClipPtr other =
        eng::AudioClip::FromBytes("Sounds/other", services_test::MakeWav(longSeconds, 22050, 1), error);
    ASSERT_TRUE(music && other);

    const auto streamed = mixer->Start(music, 1.0, 0.5f, true);
    ASSERT_NE(streamed, 0u);
    EXPECT_FALSE(music->backendData()) << "no decoded copy of the whole clip";
    EXPECT_TRUE(mixer->IsActive(streamed));
    EXPECT_DOUBLE_EQ(mixer->Position(streamed), 1.0);
    mixer->SetPaused(streamed, true);
    mixer->Advance(1.0);
    EXPECT_TRUE(mixer->IsActive(streamed));
    EXPECT_DOUBLE_EQ(mixer->Position(streamed), 1.0);
    mixer->SetPaused(streamed, false);
    // The stream stands at 1.0, so moving on by a whole clip length carries it past the end once.
    mixer->Advance(longSeconds);
    EXPECT_TRUE(mixer->IsActive(streamed)) << "a looping stream goes round";

    const auto decoded = mixer->Start(other, 0, 1, false);
    ASSERT_NE(decoded, 0u);
    EXPECT_TRUE(other->backendData()) << "one stream at a time: the second long clip is decoded";

    std::vector<eng::AudioBackend::Voice> effects;
    const eng::AudioClipPtr effect = Clip(0.5);
    // Counts from 1 because the decoded long clip already holds a channel. If the stream held one
    // too, the last Start here would return 0.
    for (int i = 1; i < eng::MixerAudioBackend::kChannels; ++i) effects.push_back(mixer->Start(effect, 0, 1, false));
    for (auto voice : effects) EXPECT_NE(voice, 0u) << "the stream takes no channel";

    // Loop turned off: the stream ends with its pass.
    mixer->SetLoop(streamed, false);
    // This also moves the decoded, non-looping voice on by its full length, yet it must stay
    // active: Advance alone does not end a voice on a channel.
    mixer->Advance(longSeconds);
    EXPECT_FALSE(mixer->IsActive(streamed));
    EXPECT_TRUE(mixer->IsActive(decoded)) << "stopping the stream leaves the channels alone";
    const auto again = mixer->Start(music, 0, 1, false);
    EXPECT_NE(again, 0u);
    EXPECT_FALSE(music->backendData()) << "the stream is free again";
    mixer->Stop(again);
    EXPECT_FALSE(mixer->IsActive(again));
}

TEST_F(MixerAudioBackendTest, UndecodableClipIsRefusedWithAnError) {
    std::vector<std::uint8_t> bytes = services_test::MakeWav(0.5);
    bytes[20] = 0x55;  // an unknown sample format
    std::string error;
    // Making the clip does not decode the samples, so the bad format comes to light in Start.
    const eng::AudioClipPtr clip = eng::AudioClip::FromBytes("Sounds/odd", bytes, error);
    ASSERT_TRUE(clip) << "the headers still give a length";
    EXPECT_EQ(mixer->Start(clip, 0, 1, false), 0u);
    EXPECT_EQ(eng::Log::Recent(1)[0].level, eng::LogLevel::Error);
}

}  // namespace
