/*
 * Keeps a map from voice number to a clock and a volume; a voice is active exactly as long as it
 * has an entry. Start adds the entry and Advance erases it when its clock reports the end. Later
 * calls with that number change nothing or read 0.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

namespace eng {

AudioBackend::Voice SilentAudioBackend::Start(const AudioClipPtr& clip, double fromSeconds, float volume,
                                              bool loop) {
    // Numbering starts at 1, so 0 tells the caller that no voice was started.
    if (!clip) return 0;
    State state;
    state.clock.length = clip->length();
    // Starting 12 s into a 10 s clip begins at 10, so without looping the voice ends on the next
    // unpaused Advance.
    state.clock.position = std::clamp(fromSeconds, 0.0, clip->length());
    state.clock.loop = loop;
    state.volume = volume;
    const Voice voice = next_++;
    voices_.emplace(voice, state);
    return voice;
}

void SilentAudioBackend::SetPaused(Voice voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.clock.paused = paused;
}

void SilentAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::SetLoop(Voice voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.clock.loop = loop;
}

double SilentAudioBackend::Position(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.clock.position;
}

float SilentAudioBackend::VolumeOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.volume;
}

void SilentAudioBackend::Advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // A 2 s clip at 1.5 s, advanced by 1 s, is erased; when looping it wraps to 0.5 s and
        // stays.
        it = it->second.clock.Advance(seconds) ? std::next(it) : voices_.erase(it);
    }
}

}  // namespace eng
