/*
 * Plays clips through SDL_mixer in one of two ways: as a decoded chunk on a mixer channel, or as
 * the single music stream. Start picks the way and files a State under a new voice number, and the
 * other methods look that number up and branch on whether its music pointer is set. Each voice
 * also carries a clock that Advance moves by frame time; Position reads that clock, not the mixer.
 * Finished voices stay in the map until Reap, which runs on Start and Advance, removes them.
 */
#include "platform/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace eng {
namespace {

// Out-of-range volumes are clamped and the result is rounded to the nearest step: with a maximum
// of 128, 0.3 gives 38.4 and so 38.
int ToMixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("The audio device could not be started: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("The audio device could not be opened: ") + Mix_GetError());
        // Undoes the subsystem start above, as no object exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // PartialChunk turns seconds into byte offsets, so it needs the format the mixer really uses.
    // Two channels of 16 bits make 4 bytes per frame.
    Mix_QuerySpec(&frequency, &format, &channels);
    const int bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, bytesPerFrame));
}

MixerAudioBackend::~MixerAudioBackend() {
    // Voices go first, because halting channels and freeing music need the mixer still open.
    StopAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Decoded(const AudioClip& clip) const {
    // A reference into the clip, so filling it below keeps the decoded samples for every later
    // start of the same clip.
    std::shared_ptr<void>& slot = clip.backendData();
    if (!slot) {
        const auto& bytes = clip.bytes();
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 hands the stream to the mixer, which closes it whether or not decoding succeeds.
        Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (!chunk) {
            Log::Error("Sound \"" + clip.path() + "\" could not be decoded: " + Mix_GetError());
            return nullptr;
        }
        slot = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    return static_cast<Mix_Chunk*>(slot.get());
}

Mix_Chunk* MixerAudioBackend::PartialChunk(Mix_Chunk* whole, double fromSeconds) const {
    // Counted in whole frames so that the offset never splits a sample or swaps the channels. At
    // 44100 Hz and 4 bytes per frame, 0.5 seconds is 22050 frames or 88200 bytes; a start past the
    // end is held to the chunk's length.
    const Uint32 frames = static_cast<Uint32>(fromSeconds * frequency_);
    const Uint32 offset = std::min(frames * static_cast<Uint32>(bytesPerFrame_), whole->alen);
    // QuickLoad keeps pointing into the whole chunk's samples; freeing it frees only itself.
    return Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
}

bool MixerAudioBackend::Streaming() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const auto& entry) { return entry.second.music != nullptr; });
}

AudioBackend::Voice MixerAudioBackend::StartStream(const AudioClipPtr& clip, double fromSeconds, float volume,
                                                   bool loop) {
    const auto& bytes = clip->bytes();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (!music) {
        Log::Error("Sound \"" + clip->path() + "\" could not be streamed: " + Mix_GetError());
        return 0;
    }
    // A loop plays from the start again, as the voice's clock counts it.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::Error("Sound \"" + clip->path() + "\" could not be played: " + Mix_GetError());
        Mix_FreeMusic(music);
        return 0;
    }
    // Seeking acts on the music that is playing, so it has to follow Mix_PlayMusic.
    if (fromSeconds > 0) Mix_SetMusicPosition(fromSeconds);
    Mix_VolumeMusic(ToMixerVolume(volume));
    State state;
    state.music = music;
    // This reference keeps the encoded bytes alive for as long as the mixer reads from them.
    state.clip = clip;
    state.clock.length = clip->length();
    state.clock.position = std::clamp(fromSeconds, 0.0, clip->length());
    state.clock.loop = loop;
    return Add(std::move(state));
}

AudioBackend::Voice MixerAudioBackend::Add(State state) {
    // Numbers start at 1, which leaves 0 free to mean that nothing was started.
    const Voice voice = next_++;
    voices_.emplace(voice, std::move(state));
    return voice;
}

void MixerAudioBackend::Reap() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // SDL_mixer reports a paused channel or stream as playing, so paused voices are kept. The
        // music query is global, which works because Start allows only one streamed voice at a
        // time.
        const bool sounding = it->second.music ? Mix_PlayingMusic() != 0 : Mix_Playing(it->second.channel) != 0;
        if (sounding) {
            ++it;
        } else {
            Release(it->second);
            it = voices_.erase(it);
        }
    }
}

// Frees what the voice itself owns. A voice playing the clip's whole chunk owns nothing, so its
// channel is left untouched and callers must halt it themselves.
void MixerAudioBackend::Release(State& state) {
    if (state.music) {
        Mix_HaltMusic();
        Mix_FreeMusic(state.music);
        state.music = nullptr;
        // Dropped only after the music is freed, since the stream reads the clip's bytes.
        state.clip.reset();
    }
    if (state.partial) {
        Mix_HaltChannel(state.channel);
        Mix_FreeChunk(state.partial);
        state.partial = nullptr;
    }
}

AudioBackend::Voice MixerAudioBackend::Start(const AudioClipPtr& clip, double fromSeconds, float volume, bool loop) {
    if (!clip) return 0;
    // Clears a stream that has just ended; otherwise Streaming would still count it and a long
    // clip would be decoded whole.
    Reap();
    // A long clip that was decoded earlier plays from that copy, even when the stream is free.
    if (clip->length() >= kStreamSeconds && !clip->backendData() && !Streaming()) {
        return StartStream(clip, fromSeconds, volume, loop);
    }
    Mix_Chunk* chunk = Decoded(*clip);
    if (!chunk) return 0;
    State state;
    if (fromSeconds > 0) chunk = state.partial = PartialChunk(chunk, fromSeconds);
    // Here the last argument counts extra passes, so 0 plays once, whereas Mix_PlayMusic takes 1
    // for a single pass.
    state.channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (state.channel < 0) {
        Log::Warning("No free sound channel for \"" + clip->path() + "\"");
        // The state never reaches the map on this path, so Release will not free the partial
        // chunk.
        if (state.partial) Mix_FreeChunk(state.partial);
        return 0;
    }
    Mix_Volume(state.channel, ToMixerVolume(volume));
    state.clock.length = clip->length();
    state.clock.position = std::clamp(fromSeconds, 0.0, clip->length());
    state.clock.loop = loop;
    return Add(std::move(state));
}

void MixerAudioBackend::Stop(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (!it->second.music) Mix_HaltChannel(it->second.channel);
    Release(it->second);
    voices_.erase(it);
}

void MixerAudioBackend::SetPaused(Voice voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.clock.paused = paused;
    if (it->second.music) {
        if (paused) {
            Mix_PauseMusic();
        } else {
            Mix_ResumeMusic();
        }
    } else if (paused) {
        Mix_Pause(it->second.channel);
    } else {
        Mix_Resume(it->second.channel);
    }
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.music) {
        Mix_VolumeMusic(ToMixerVolume(volume));
    } else {
        Mix_Volume(it->second.channel, ToMixerVolume(volume));
    }
}

void MixerAudioBackend::SetLoop(Voice voice, bool loop) {
    auto it = voices_.find(voice);
    // A playing channel's loop count is fixed; only ending the current pass is possible.
    if (it == voices_.end() || loop || !it->second.clock.loop) return;
    VoiceClock& clock = it->second.clock;
    if (it->second.music) {
        // The stream ends when its clock reaches the end of this pass (Advance).
        clock.loop = false;
        return;
    }
    // Time left in this pass, in milliseconds: length 3.0 at position 1.25 gives 1751. The added
    // one keeps the delay above zero at the very end of the pass, where zero would set no expiry.
    const int remainingMs = static_cast<int>((clock.length - clock.position) * 1000.0) + 1;
    Mix_ExpireChannel(it->second.channel, remainingMs);
    clock.loop = false;
}

bool MixerAudioBackend::IsActive(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.music ? Mix_PlayingMusic() != 0 : Mix_Playing(it->second.channel) != 0;
}

double MixerAudioBackend::Position(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.clock.position;
}

void MixerAudioBackend::Advance(double seconds) {
    for (auto& [voice, state] : voices_) {
        // Only a stream is halted by its clock; a channel ends by itself or through the expiry set
        // in SetLoop. Reap then removes both kinds.
        if (!state.clock.Advance(seconds) && state.music) Mix_HaltMusic();
    }
    Reap();
}

void MixerAudioBackend::StopAll() {
    for (auto& [voice, state] : voices_) {
        if (!state.music) Mix_HaltChannel(state.channel);
        Release(state);
    }
    voices_.clear();
}

}  // namespace eng
