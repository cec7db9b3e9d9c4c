#pragma once
// The back end of the window: SDL2_mixer with enough channels for overlapping effects.
// Short clips are decoded once, on first play, and the decoded copy stays with the clip.
// A long clip (music) is streamed instead: decoded a little at a time while it plays,
// from the clip's encoded bytes, so it never sits in memory whole (a minute of music
// decoded is ten megabytes). The mixer streams one clip at a time; a second long clip
// while one streams is decoded like a short one.
//
// A voice ends when its channel falls silent; positions follow the frame clock. Seeking
// (starting a voice past 0) plays the rest of the clip once, so a looping voice started
// part-way loops from that point. Turning loop off on a looping voice lets the current
// pass finish; turning it on takes effect at the next start. Main thread only.
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceClock.h"

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    // Clips at least this long are streamed.
    static constexpr double kStreamSeconds = 10.0;

    // Opens the audio device; null (with one error) when it cannot be opened.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    Voice Start(const AudioClipPtr& clip, double fromSeconds, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;
    bool IsActive(Voice voice) const override;
    double Position(Voice voice) const override;
    void Advance(double seconds) override;
    void StopAll() override;

private:
    MixerAudioBackend(int frequency, int bytesPerFrame) : frequency_(frequency), bytesPerFrame_(bytesPerFrame) {}

    struct State {
        int channel = -1;  // -1 for the streamed voice
        VoiceClock clock;
        Mix_Chunk* partial = nullptr;  // the rest of the clip when started part-way
        Mix_Music* music = nullptr;    // the stream, which reads from `clip`'s bytes
        AudioClipPtr clip;
    };
    bool Streaming() const;
    Voice StartStream(const AudioClipPtr& clip, double fromSeconds, float volume, bool loop);
    Voice Add(State state);
    Mix_Chunk* Decoded(const AudioClip& clip) const;
    Mix_Chunk* PartialChunk(Mix_Chunk* whole, double fromSeconds) const;
    void Release(State& state);
    // Forgets voices whose channel has fallen silent, so their channels can be reused.
    void Reap();

    int frequency_;
    int bytesPerFrame_;
    std::map<Voice, State> voices_;
    Voice next_ = 1;
};

}  // namespace eng
