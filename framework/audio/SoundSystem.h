#pragma once
// The framework's own pooled sound player: clips delivered by the resource loader are
// kept by name and played on SoundObjects from one pool, made as children of this
// manager's object.
//
//     ResMgr::Instance()->Load("btnclick", SoundSystem::instance(), AssetType::AudioClip);
//     ...
//     SoundSystem::instance()->Play("btnclick", 1, false, false);
//
// A player goes back to the pool when it stops (by itself at the end of its clip, or by
// Stop), and its stop handler runs once. A paused player stays handed out. The game's own
// sounds go through its sound manager instead; this one is made at start-up and kept
// across scene changes. Main thread only.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "framework/audio/SoundObject.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/ObjectPool.h"
#include "framework/resources/IResLoadListener.h"
#include "platform/core/Handle.h"
#include "platform/resources/AudioClip.h"

namespace Framework {

class SoundSystem : public MonoSingleton<SoundSystem>, public IResLoadListener {
public:
    static constexpr const char* kTypeName = "SoundSystem";
    static constexpr const char* LOG_PLAY_BGM = "播放背景音乐:";

    SoundSystem();
    SoundSystem(const SoundSystem&) = delete;  // one per process, never copied from a layout
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Keeps this manager's object across scene changes.
    void OnInit();
    // Hands Main (framework/core) the call that brings the sound system up at Main's
    // creation: the instance is made and marked to survive scene loads. Call once at
    // start-up, before Main is created.
    static void StartWithMain();

    // Files an audio clip (an eng::AudioClipPtr) under `name`, replacing an earlier one;
    // any other asset is ignored. Failure does nothing.
    void Finish(const std::any& asset, const std::string& name) override;
    void Failure(const std::string& name) override;

    // Plays the clip filed under `audioClipName` on a pooled player; empty when no clip
    // is filed under that name (nothing is played or logged). Music becomes the
    // background-music player; an effect joins the effect list until it stops.
    eng::Handle<SoundObject> Play(const std::string& audioClipName, float volume, bool loop, bool isBGM);
    eng::Handle<SoundObject> GetBgmSoundObject() const { return BgmSoundObject; }

    void SetBgmVolume(float val);
    // Pauses (false) or resumes (true) the background music / every effect playing.
    void AllBgmToggle(bool isOn);
    void AllSoundEffectToggle(bool isOn);
    void OnButtonClickSound() {}

    // Stops every player, handed out or idle, and destroys its scene object.
    void Clear();

    // Players handed out now, and effect players listed (tests and diagnostics).
    std::size_t HandedOutCount() const { return m_SoundPool.GetAll().size(); }
    std::size_t EffectCount() const { return effectSoundObjectList.size(); }

    void OnDestroy() override { Clear(); }

private:
    using Pool = ObjectPool<eng::Handle<SoundObject>>;
    eng::Handle<SoundObject> MakeSound(const std::string& clipName);
    eng::Handle<SoundObject> TakeSound(const std::string& clipName);
    void OnSoundStop(SoundObject& sound);

    Pool m_SoundPool;
    std::map<std::string, eng::AudioClipPtr> soundDic;
    eng::Handle<SoundObject> BgmSoundObject;
    std::vector<eng::Handle<SoundObject>> effectSoundObjectList;
};

}  // namespace Framework
