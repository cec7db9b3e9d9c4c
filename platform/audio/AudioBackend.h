#pragma once
// Where audio sources send their sound. A voice is one clip playing once or in a loop;
// the back end says whether it is still sounding and where it is. Positions follow the
// clock the back end is advanced by (the frame clock), so they agree with timers.
//
// Voice ids are never reused within a back end, and 0 means "no voice": a voice that
// ended or was stopped simply reads as not active from then on. Main thread only.
#include "platform/resources/AudioClip.h"

namespace eng {

class AudioBackend {
public:
    using Voice = unsigned;

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts `clip` at `fromSeconds` at `volume` (0..1, already including the master
    // volume and mute). Returns 0 when it cannot play.
    virtual Voice Start(const AudioClipPtr& clip, double fromSeconds, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    // A paused voice keeps its place and never ends by itself.
    virtual void SetPaused(Voice voice, bool paused) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetLoop(Voice voice, bool loop) = 0;

    // True from Start until a non-looping clip has played to its end or Stop (paused
    // voices count as active).
    virtual bool IsActive(Voice voice) const = 0;
    virtual double Position(Voice voice) const = 0;

    // Moves every unpaused voice on by `seconds` of the frame clock.
    virtual void Advance(double seconds) = 0;
    // Stops every voice (back-end switch, shutdown).
    virtual void StopAll() = 0;
};

}  // namespace eng
