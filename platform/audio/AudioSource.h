#pragma once
// Plays one clip at a time on its scene object: clip, volume, loop, mute, play on awake,
// play / pause / unpause / stop, the playback position and whether it is playing.
//
// States: stopped (no voice) -> playing -> paused (Pause) -> playing (UnPause); a
// non-looping clip that reaches its end is stopped again by itself; a looping one goes
// on until Stop. While the source is disabled or its object inactive, its voice is held
// (silent, not advancing) and resumes when it becomes active again; isPlaying() is false
// meanwhile. Play() always starts the clip afresh (from 0, or from the position set with
// SetTime while stopped); UnPause() resumes where Pause() left it.
//
// Layout fields: "clip" (resource path), "volume", "loop", "playOnAwake", "mute".
#include "platform/audio/AudioBackend.h"
#include "platform/resources/AudioClip.h"
#include "platform/scene/Component.h"

namespace eng {

class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kTypeName = "AudioSource";

    AudioSource() = default;
    // A copy has the settings, never the voice.
    AudioSource(const AudioSource& other);

    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops the one playing.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Needs a clip, and the source enabled in an active object (otherwise one warning).
    void Play();
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const;
    bool isPaused() const { return hasVoice() && paused_; }
    // Seconds into the clip. Setting it while a voice exists moves that voice.
    double time() const;
    void SetTime(double seconds);

    // Whether a voice is alive (playing, paused or held).
    bool hasVoice() const;
    // The back end's voice for this source (0 when none).
    AudioBackend::Voice voice() const { return hasVoice() ? voice_ : 0; }
    // Sends the heard volume (own volume x master volume, 0 when muted) to the voice.
    void ApplyVolume();
    // The audio system changed back ends and dropped the old voices: a voice at
    // `fromSeconds` on the new one, paused if this source was paused or held.
    void ContinueOnNewBackend(double fromSeconds);

    void ReadFields(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

private:
    float HeardVolume() const;
    void StartVoice(double fromSeconds);

    AudioClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    AudioBackend::Voice voice_ = 0;
    bool paused_ = false;  // by Pause()
    bool held_ = false;    // by deactivation
    double startAt_ = 0;   // where the next Play starts
};

// Registers AudioSource with the component registry.
void RegisterAudioComponents();

}  // namespace eng
