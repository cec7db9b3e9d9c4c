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
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        mixer = eng::MixerAudioBackend::Open();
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
    EXPECT_EQ(mixer->Start(clip, 0, 1, false), 0u);
    ASSERT_FALSE(eng::Log::Recent(1).empty());
    EXPECT_EQ(eng::Log::Recent(1)[0].level, eng::LogLevel::Warning);
    mixer->Stop(voices.front());
    EXPECT_NE(mixer->Start(clip, 0, 1, false), 0u) << "a stopped voice frees its channel";
}

TEST_F(MixerAudioBackendTest, UndecodableClipIsRefusedWithAnError) {
    std::vector<std::uint8_t> bytes = services_test::MakeWav(0.5);
    bytes[20] = 0x55;  // an unknown sample format
    std::string error;
    const eng::AudioClipPtr clip = eng::AudioClip::FromBytes("Sounds/odd", bytes, error);
    ASSERT_TRUE(clip) << "the headers still give a length";
    EXPECT_EQ(mixer->Start(clip, 0, 1, false), 0u);
    EXPECT_EQ(eng::Log::Recent(1)[0].level, eng::LogLevel::Error);
}

}  // namespace
