#pragma once
// One sound player: a component that plays one clip through the audio source on its own
// scene object (the source is added with it when the object has none).
//
// States: idle (object inactive, no clip) -> playing (object active, source playing) ->
// paused (object inactive, source paused) -> playing again on UnPause; or destroyed.
// While its object is active it watches the source every frame: once the source is not
// playing (a non-looping clip has ended) it stops itself. A looping clip never ends by
// itself, and a paused sound gets no frame step, so neither stops on its own.
//
// Stop tells the stop handlers once: the list is emptied before they run, so whoever
// hands the player out again attaches a fresh handler, and a second Stop tells nobody.
// A handler may hand the player out again and play it. Main thread only.
#include <vector>

#include "framework/events/Delegate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/resources/AudioClip.h"
#include "platform/scene/Component.h"

namespace Framework {

class SoundObject : public eng::ComponentOf<SoundObject> {
public:
    static constexpr const char* kTypeName = "SoundObject";
    using StopHandler = Delegate<void(SoundObject&)>;

    SoundObject() = default;
    SoundObject(const SoundObject&) = delete;  // a pooled player, never part of a template
    SoundObject& operator=(const SoundObject&) = delete;

    // Activates the object and starts `audioClip` afresh with these settings.
    void Play(eng::AudioClipPtr audioClip, float volume, bool loop, bool isBGM);
    // Starts the current clip again from the beginning; without a clip (a stopped
    // sound) it does nothing.
    void Replay();
    // Deactivates the object, stops and clears the source, tells the stop handlers, and
    // with `destroy` destroys the scene object.
    void Stop(bool destroy);
    void Pause();
    void UnPause();

    // Names the object after the clip and gives the source the clip.
    void SetAudioClip(eng::AudioClipPtr clip);
    void SetLoop(bool loop);
    void SetVolume(float volume);
    // The source's volume (0 without a source); the argument is not used.
    float GetVolume(float val = 0) const;
    eng::AudioSource* GetAudioSource() const { return m_AudioSource.Get(); }

    void AddStopHandler(const StopHandler& handler);
    void RemoveStopHandler(const StopHandler& handler);
    bool HasStopHandlers() const { return !onStopEvent.empty(); }

    // Set by Play: whether this player carries background music.
    bool m_IsBGM = false;

    void Awake() override;
    void Update() override;

private:
    void ActivateObject(bool active);
    void TellStopped();

    std::vector<StopHandler> onStopEvent;
    eng::Handle<eng::AudioSource> m_AudioSource;
};

}  // namespace Framework
