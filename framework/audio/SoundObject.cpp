/*
 * Plays one clip at a time through an audio source and uses the scene object's active flag to
 * decide whether Update watches it. Play and UnPause activate the object, Pause and Stop
 * deactivate it. Update turns the end of a clip into Stop, which clears the source and then tells
 * the handlers, so an owner can take the player back.
 */
#include "framework/audio/SoundObject.h"

#include <algorithm>
#include <utility>

#include "platform/scene/GameObject.h"

namespace Framework {

void SoundObject::Awake() {
    eng::AudioSource* source = gameObject()->GetComponent<eng::AudioSource>();
    if (!source) source = gameObject()->AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    m_AudioSource = source;
}

// Stops without destroying, so the player can be used again. For a 3 s clip that has played 1 s,
// the next look is asked for within 2 s.
void SoundObject::Update() {
    eng::AudioSource* source = GetAudioSource();
    if (!source || !source->isPlaying()) {
        Stop(false);
        return;
    }
    // A clip that ends by itself is looked at again when it should have ended.
    if (!source->loop() && source->clip()) WakeWithin(static_cast<float>(source->clip()->length() - source->time()));
}

void SoundObject::ActivateObject(bool active) {
    if (eng::GameObject* object = gameObject()) object->SetActive(active);
}

void SoundObject::Play(eng::AudioClipPtr audioClip, float volume, bool loop, bool isBGM) {
    m_IsBGM = isBGM;
    ActivateObject(true);
    eng::AudioSource* source = GetAudioSource();
    if (!source) return;
    source->SetVolume(volume);
    source->SetClip(std::move(audioClip));
    source->SetLoop(loop);
    // Stop disables the source, so a reused player must enable it again before playing.
    source->SetEnabled(true);
    source->Play();
}

// Keeps the volume, loop setting and m_IsBGM of the last Play.
void SoundObject::Replay() {
    eng::AudioSource* source = GetAudioSource();
    if (!source || !source->clip()) return;
    ActivateObject(true);
    source->SetEnabled(true);
    source->SetTime(0);
    source->Play();
}

void SoundObject::Stop(bool destroy) {
    ActivateObject(false);
    if (eng::AudioSource* source = GetAudioSource()) {
        source->Stop();
        source->SetClip(nullptr);
        source->SetEnabled(false);
    }
    // Must follow the clearing above: a handler may play this object again at once, and clearing
    // afterwards would wipe the new clip.
    TellStopped();
    if (destroy) eng::Destroy(gameObject());
}

void SoundObject::TellStopped() {
    if (onStopEvent.empty()) return;
    std::vector<StopHandler> telling;
    // Handlers added while these run land in the emptied member list and wait for the next stop.
    telling.swap(onStopEvent);
    for (const StopHandler& handler : telling) handler(*this);
}

void SoundObject::Pause() {
    ActivateObject(false);
    if (eng::AudioSource* source = GetAudioSource()) source->Pause();
}

void SoundObject::UnPause() {
    // The source must resume before the next Update, which would stop an active object whose
    // source is not playing.
    ActivateObject(true);
    if (eng::AudioSource* source = GetAudioSource()) source->UnPause();
}

void SoundObject::SetAudioClip(eng::AudioClipPtr clip) {
    eng::AudioSource* source = GetAudioSource();
    if (!source) return;
    // Reads the name before the move below empties `clip`; a null clip leaves the old name.
    if (clip) gameObject()->SetName(clip->name());
    source->SetClip(std::move(clip));
}

void SoundObject::SetLoop(bool loop) {
    if (eng::AudioSource* source = GetAudioSource()) source->SetLoop(loop);
}

void SoundObject::SetVolume(float volume) {
    if (eng::AudioSource* source = GetAudioSource()) source->SetVolume(volume);
}

float SoundObject::GetVolume(float) const {
    const eng::AudioSource* source = GetAudioSource();
    return source ? source->volume() : 0.0f;
}

void SoundObject::AddStopHandler(const StopHandler& handler) {
    if (handler) onStopEvent.push_back(handler);
}

void SoundObject::RemoveStopHandler(const StopHandler& handler) {
    auto last = std::find(onStopEvent.rbegin(), onStopEvent.rend(), handler);
    // Removes only the newest match: from A, B, A, removing A leaves A, B. The step with std::next
    // makes base() point at the found element itself.
    if (last != onStopEvent.rend()) onStopEvent.erase(std::next(last).base());
}

}  // namespace Framework
