/*
 * Drives one back-end voice from the source's settings and keeps playback in step with its
 * object's state. Play, SetTime and a back-end change can each start a new voice, while the
 * volume, loop and mute setters store their value and pass it on to a voice that is alive. Pausing
 * and deactivation have separate flags, paused_ and held_, and the voice runs only when both are
 * clear. A position set while stopped waits in startAt_ for the next Play.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

AudioBackend& Backend() { return AudioSystem::Instance().backend(); }

}  // namespace

// voice_, the two pause flags and startAt_ keep their defaults, so the copy starts out stopped and
// at 0.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (hasVoice()) Backend().SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

// Volume 0.5 under a master volume of 0.8 gives 0.4.
float AudioSource::HeardVolume() const { return mute_ ? 0.0f : volume_ * AudioSystem::Instance().masterVolume(); }

void AudioSource::ApplyVolume() {
    if (hasVoice()) Backend().SetVolume(voice_, HeardVolume());
}

// voice_ stays non-zero after a clip ends by itself, so the back end has to be asked too.
bool AudioSource::hasVoice() const { return voice_ != 0 && Backend().IsActive(voice_); }

bool AudioSource::isPlaying() const { return hasVoice() && !paused_ && !held_; }

void AudioSource::StartVoice(double fromSeconds) {
    if (voice_) Backend().Stop(voice_);
    voice_ = Backend().Start(clip_, fromSeconds, HeardVolume(), loop_);
    if (voice_) AudioSystem::Instance().Track(this);
}

void AudioSource::ContinueOnNewBackend(double fromSeconds) {
    voice_ = 0;  // it belonged to the old back end, which has stopped it
    if (!clip_) return;
    voice_ = Backend().Start(clip_, fromSeconds, HeardVolume(), loop_);
    if (!voice_) return;
    AudioSystem::Instance().Track(this);
    if (paused_ || held_) Backend().SetPaused(voice_, true);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        const std::string where = gameObject() ? gameObject()->Path() : std::string("an unattached source");
        Log::Warning("An audio source cannot play while disabled or inactive: " + where);
        return;
    }
    paused_ = held_ = false;
    const double from = startAt_;
    // Used once: the Play after this one begins at 0 again.
    startAt_ = 0;
    StartVoice(from);
}

void AudioSource::Pause() {
    if (!hasVoice() || paused_) return;
    paused_ = true;
    Backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!hasVoice() || !paused_) return;
    paused_ = false;
    // While held, only the flag is cleared and OnEnable restarts the voice.
    if (!held_) Backend().SetPaused(voice_, false);
}

void AudioSource::Stop() {
    if (voice_) Backend().Stop(voice_);
    voice_ = 0;
    paused_ = held_ = false;
    startAt_ = 0;
}

double AudioSource::time() const { return hasVoice() ? Backend().Position(voice_) : startAt_; }

void AudioSource::SetTime(double seconds) {
    // In a 10-second clip, 12 becomes 10; without a clip the result is 0.
    const double at = std::clamp(seconds, 0.0, clip_ ? clip_->length() : 0.0);
    if (!hasVoice()) {
        startAt_ = at;
        return;
    }
    StartVoice(at);
    // StartVoice gives a running voice, so a paused or held source must be silenced again.
    if (paused_ || held_) Backend().SetPaused(voice_, true);
}

void AudioSource::OnEnable() {
    if (held_) {
        held_ = false;
        if (hasVoice() && !paused_) Backend().SetPaused(voice_, false);
    } else if (playOnAwake_ && clip_ && !hasVoice()) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // With no voice nothing is held, so enabling again can trigger playOnAwake.
    if (!hasVoice()) return;
    held_ = true;
    Backend().SetPaused(voice_, true);
}

void AudioSource::ReadFields(FieldReader& fields) {
    std::string path;
    if (fields.Read("clip", path) && !path.empty()) clip_ = Resources::LoadAudio(path);
    if (fields.Read("volume", volume_)) volume_ = std::clamp(volume_, 0.0f, 1.0f);
    fields.Read("loop", loop_);
    fields.Read("playOnAwake", playOnAwake_);
    fields.Read("mute", mute_);
}

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>(); }

}  // namespace eng
