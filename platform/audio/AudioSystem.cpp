/*
 * Keeps a list of weak handles to sources that have started a voice and applies to them what
 * changes for the whole service, such as the back end or the master volume. A source enters the
 * list through Track and is dropped in Tick once it has no voice. Both ways of changing the back
 * end empty the list and stop the old back end before replacing it; HandOver then asks the sources
 * that had a voice to continue on the new one.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"

namespace eng {

AudioSystem& AudioSystem::Instance() {
    // Never destroyed: sources stop themselves while the scene is torn down at exit.
    static AudioSystem* system = new AudioSystem();
    return *system;
}

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {
    Engine::Instance().AddModule(FramePhase::Input, this);
}

AudioSystem::~AudioSystem() { Engine::Instance().RemoveModule(this); }

template <class F>
void AudioSystem::ForEachTracked(F&& visit) const {
    // Walks a copy, so a visit that ends up in Track cannot invalidate this loop.
    const std::vector<Handle<AudioSource>> snapshot = tracked_;
    for (const auto& handle : snapshot) {
        if (AudioSource* source = handle.Get()) visit(*source);
    }
}

void AudioSystem::Swap(std::unique_ptr<AudioBackend> backend) {
    // Voices belong to the back end that started them.
    ForEachTracked([](AudioSource& source) { source.Stop(); });
    tracked_.clear();
    backend_->StopAll();
    backend_ = std::move(backend);
}

bool AudioSystem::HandOver(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return false;
    struct Voice {
        Handle<AudioSource> source;
        double at;
    };
    // Places are noted while the old back end still has its voices; StopAll below ends them.
    std::vector<Voice> voices;
    ForEachTracked([&voices](AudioSource& source) {
        if (source.hasVoice()) voices.push_back({Handle<AudioSource>(&source), source.time()});
    });
    tracked_.clear();
    backend_->StopAll();
    backend_ = std::move(backend);
    // Goes in order of last start, which musicPlaying relies on. Each handle is looked up again,
    // since continuing one source could destroy another.
    for (const Voice& voice : voices) {
        if (AudioSource* source = voice.source.Get()) source->ContinueOnNewBackend(voice.at);
    }
    return true;
}

bool AudioSystem::Use(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return false;
    Swap(std::move(backend));
    return true;
}

void AudioSystem::UseSilent() { Swap(std::make_unique<SilentAudioBackend>()); }

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ForEachTracked([](AudioSource& source) { source.ApplyVolume(); });
}

std::optional<std::string> AudioSystem::musicPlaying() const {
    // Searches from the back because Track appends the latest start there.
    for (auto it = tracked_.rbegin(); it != tracked_.rend(); ++it) {
        const AudioSource* source = it->Get();
        if (source && source->isPlaying() && source->loop() && source->clip()) return source->clip()->name();
    }
    return std::nullopt;
}

void AudioSystem::Track(AudioSource* source) {
    // A source that starts again moves to the end: with A, B in the list, Track(A) leaves B, A.
    std::erase_if(tracked_, [source](const Handle<AudioSource>& h) { return h.Get() == source || !h.Get(); });
    tracked_.emplace_back(source);
}

void AudioSystem::Tick(float deltaSeconds) {
    // Advancing comes first, so a source whose voice ends in this step can leave the list in the
    // same call.
    backend_->Advance(deltaSeconds);
    std::erase_if(tracked_, [](const Handle<AudioSource>& h) {
        const AudioSource* source = h.Get();
        return !source || !source->hasVoice();
    });
}

}  // namespace eng
