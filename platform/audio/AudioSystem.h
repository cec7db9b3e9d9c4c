#pragma once
// The audio service: which back end sources play through, the master volume, and what
// the automation driver reports as the music now playing. It lives in the frame loop as
// an input-phase module (registered on first use) that advances the back end by each
// frame's time, so a clip that ended is seen as stopped by components in that frame.
//
// The silent back end is the default (driver, tests); the window switches to the
// SDL2_mixer one (platform/sdl) with Use once its window is open. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Handle.h"
#include "platform/scene/Engine.h"

namespace eng {

class AudioSource;

class AudioSystem final : public EngineModule {
public:
    static AudioSystem& Instance();
    ~AudioSystem() override;

    AudioBackend& backend() { return *backend_; }
    const char* backendName() const { return backend_->name(); }
    // Plays through that back end from now on; every source playing now is stopped. A
    // back end that failed to open (null; it has logged why) keeps the current one, and
    // the call returns false.
    bool Use(std::unique_ptr<AudioBackend> backend);
    // The same, but what plays now goes on through the new back end from where it is,
    // and what is paused stays paused at its place: the window opens its sound device
    // after its first frame, when the start-up music already plays.
    bool HandOver(std::unique_ptr<AudioBackend> backend);
    // Back to the silent back end (closes the device); every source playing is stopped.
    void UseSilent();

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    // The name (last path segment) of the looping clip now playing, the one started last
    // when several loop; nothing when no looping source is playing (paused ones are not).
    std::optional<std::string> musicPlaying() const;

    // Sources announce themselves when they start a voice.
    void Track(AudioSource* source);

    void Tick(float deltaSeconds) override;

private:
    AudioSystem();
    void Swap(std::unique_ptr<AudioBackend> backend);
    template <class F>
    void ForEachTracked(F&& visit) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Handle<AudioSource>> tracked_;  // in order of their last start
    float masterVolume_ = 1;
};

}  // namespace eng
