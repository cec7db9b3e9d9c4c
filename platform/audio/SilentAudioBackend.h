#pragma once
// The back end of the automation driver and the tests: nothing is heard, but every voice
// runs on the frame clock exactly as a real one would. A non-looping voice ends once its
// clip's length has passed; a looping one goes on; a paused one never ends.
#include <map>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceClock.h"

namespace eng {

class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    Voice Start(const AudioClipPtr& clip, double fromSeconds, float volume, bool loop) override;
    void Stop(Voice voice) override { voices_.erase(voice); }
    void SetPaused(Voice voice, bool paused) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;
    bool IsActive(Voice voice) const override { return voices_.count(voice) != 0; }
    double Position(Voice voice) const override;
    void Advance(double seconds) override;
    void StopAll() override { voices_.clear(); }

    // The volume a voice would be heard at (tests of volume and mute).
    float VolumeOf(Voice voice) const;

private:
    struct State {
        VoiceClock clock;
        float volume = 1;
    };
    std::map<Voice, State> voices_;
    Voice next_ = 1;
};

}  // namespace eng
