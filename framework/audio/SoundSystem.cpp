/*
 * Files audio clips by name and plays them on pooled SoundObjects. Play looks the clip up, takes a
 * player from the pool, records it as the music or as an effect, and starts it. When that player
 * stops, its handler calls OnSoundStop, which drops the record and returns the player to the pool.
 * The volume and toggle calls work through these records, so they reach only players recorded at
 * that moment.
 */
#include "framework/audio/SoundSystem.h"

#include <algorithm>

#include "framework/core/Main.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Framework {

SoundSystem::SoundSystem()
    : m_SoundPool(
          [this](const std::any& arg) {
              // The pointer form of any_cast gives null instead of throwing when the argument
              // holds no string; the player then gets an empty name.
              const std::string* name = std::any_cast<std::string>(&arg);
              return MakeSound(name ? *name : std::string());
          },
          [](const eng::Handle<SoundObject>& sound, const std::any&) {
              if (SoundObject* s = sound.Get()) s->Stop(true);
          },
          [this](const eng::Handle<SoundObject>& sound, const std::any&) {
              SoundObject* s = sound.Get();
              // Needed at every hand-out, because a stop empties the player's handler list;
              // without it the player would not return to the pool.
              if (s) s->AddStopHandler(SoundObject::StopHandler::Of(this, &SoundSystem::OnSoundStop));
          },
          nullptr) {}

eng::Handle<SoundObject> SoundSystem::MakeSound(const std::string& clipName) {
    eng::GameObject* object = eng::GameObject::Create(clipName, gameObject());
    return object->AddComponent<SoundObject>();
}

void SoundSystem::OnInit() { gameObject()->SetPersistent(true); }

void SoundSystem::StartWithMain() {
    ::Main::SetSoundSystemStart([] { SoundSystem::instance()->OnInit(); });
}

void SoundSystem::Finish(const std::any& asset, const std::string& name) {
    // A null clip is dropped too, so soundDic never holds one and Play need not check for it.
    if (const auto* clip = std::any_cast<eng::AudioClipPtr>(&asset); clip && *clip) soundDic[name] = *clip;
}

void SoundSystem::Failure(const std::string&) {}

eng::Handle<SoundObject> SoundSystem::TakeSound(const std::string& clipName) {
    // A pooled player destroyed from outside stays handed out for good; the next one is
    // taken, and when none is idle the pool makes a live one.
    eng::Handle<SoundObject> sound = m_SoundPool.Get(clipName);
    while (!sound) sound = m_SoundPool.Get(clipName);
    return sound;
}

eng::Handle<SoundObject> SoundSystem::Play(const std::string& audioClipName, float volume, bool loop, bool isBGM) {
    auto found = soundDic.find(audioClipName);
    if (found == soundDic.end()) return {};
    const eng::AudioClipPtr clip = found->second;
    eng::Handle<SoundObject> sound = TakeSound(audioClipName);
    if (isBGM) {
        // Does not stop an earlier music player: that one plays on, but SetBgmVolume and
        // AllBgmToggle no longer reach it.
        BgmSoundObject = sound;
        eng::Log::Info(std::string(LOG_PLAY_BGM) + audioClipName);
    } else {
        effectSoundObjectList.push_back(sound);
    }
    // A reused player still carries the name of its earlier clip; this renames it.
    sound->SetAudioClip(clip);
    sound->SetVolume(volume);
    sound->SetLoop(loop);
    // Also sets m_IsBGM, which OnSoundStop reads to know which record to drop.
    sound->Play(clip, volume, loop, isBGM);
    return sound;
}

void SoundSystem::OnSoundStop(SoundObject& sound) {
    const eng::Handle<SoundObject> stopped(&sound);
    if (sound.m_IsBGM) {
        // Only the player that is the music now: an older music player stopping late
        // must not forget the newer one.
        if (BgmSoundObject == stopped) BgmSoundObject.Reset();
    } else {
        auto listed = std::find(effectSoundObjectList.begin(), effectSoundObjectList.end(), stopped);
        if (listed != effectSoundObjectList.end()) effectSoundObjectList.erase(listed);
    }
    // Comes last, so the player is off the records before the pool can hand it out again.
    m_SoundPool.Remove(stopped);
}

// With no music playing the value is not kept; the next Play brings its own volume.
void SoundSystem::SetBgmVolume(float val) {
    if (SoundObject* music = BgmSoundObject.Get()) music->SetVolume(val);
}

void SoundSystem::AllBgmToggle(bool isOn) {
    SoundObject* music = BgmSoundObject.Get();
    if (!music) return;
    if (isOn) {
        music->UnPause();
    } else {
        music->Pause();
    }
}

void SoundSystem::AllSoundEffectToggle(bool isOn) {
    // Works on a copy, so a change to the effect list during the loop cannot invalidate the
    // iteration.
    const std::vector<eng::Handle<SoundObject>> effects = effectSoundObjectList;
    for (const eng::Handle<SoundObject>& handle : effects) {
        SoundObject* effect = handle.Get();
        // A player destroyed without a Stop stays listed with an empty handle.
        if (!effect) continue;
        if (isOn) {
            effect->UnPause();
        } else {
            effect->Pause();
        }
    }
}

// Leaves soundDic alone, so the filed clips need not be delivered again.
void SoundSystem::Clear() { m_SoundPool.Clear(true); }

}  // namespace Framework
