#pragma once
// The game's sound effects and background music, by sound name.
//
// OnLoadRes loads every clip of m_SoundNameList from "Sounds/<name>" and starts the
// music. Each name has its own pool of SoundObjects, made as children of this manager's
// object and named after the sound. A player goes back to its pool when it stops (by
// itself at the end of a clip, or by Stop); the music loops until it is stopped.
//
// Two switches silence the sounds: PQGameConst::IsRadioOn the effects, IsVoice the
// music. The music is "shengdan" while background 10 is chosen, else "background",
// played at PQGameConst::SoundVolume.
//
//     PQSoundManager::instance()->Play(PQGameDefine::btnclick, 1, false, false);
//
// A returned player belongs to its pool: keep it only until it stops. Main thread only.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "framework/audio/SoundObject.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/ObjectPool.h"
#include "framework/resources/IResLoadListener.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/resources/AudioClip.h"

class PQSoundManager : public Framework::MonoSingleton<PQSoundManager>, public Framework::IResLoadListener {
public:
    static constexpr const char* kTypeName = "PQSoundManager";
    static constexpr const char* LOG_LOAD_START = "loadsoundstart:";
    static constexpr const char* LOG_LOAD_END = "loadsoundend:";
    static constexpr const char* LOG_NO_SOUND = "不存在该音效资源";
    static constexpr const char* LOG_LOAD_FAILED = "资源加载失败：";
    static constexpr const char* kSoundFolder = "Sounds/";
    // The background under which the music is "shengdan".
    static constexpr int kFestiveBackground = 10;

    using SoundHandle = eng::Handle<Framework::SoundObject>;

    PQSoundManager();
    PQSoundManager(const PQSoundManager&) = delete;  // one per process, never copied from a layout
    PQSoundManager& operator=(const PQSoundManager&) = delete;

    // Loads every clip of m_SoundNameList (a missing one is left out, with the resource
    // store's error) and starts the music, unless the music is switched off.
    void OnLoadRes();

    // Plays a loaded clip; empty while its switch is off, or (with LOG_NO_SOUND + name)
    // when no clip of that name is loaded. Music becomes m_BackgroundSound.
    SoundHandle Play(const std::string& audioClipName, float volume = 1.0f, bool loop = false, bool isBGM = false);
    // The same, only while the effects are on, with the player placed at `position`.
    SoundHandle Play(const std::string& audioClipName, eng::Vec2 position, float volume, bool loop, bool isBGM);
    // The music of the chosen background, looped at PQGameConst::SoundVolume; a music
    // player still playing is stopped first.
    SoundHandle PlayBackgroundMusic();
    static const char* BackgroundMusicName();

    // A player from the name's pool, listed as in use.
    SoundHandle GetSound(const std::string& name);
    // Gives an in-use player back to its pool (without stopping it); others are ignored.
    void RemoveSound(const SoundHandle& sound);
    // Stops the first in-use player of that name.
    void RemoveSound(const std::string& name);
    SoundHandle GetBGSoundObject() const { return m_BackgroundSound; }

    // Stops every player in use, the music too, so that all are back in their pools.
    void OnClear();

    // A clip (an eng::AudioClipPtr) delivered by the resource loader is filed under its
    // name; Failure logs LOG_LOAD_FAILED + name. Start-up loading does not use them.
    void Finish(const std::any& asset, const std::string& name) override;
    void Failure(const std::string& name) override;

    bool HasClip(const std::string& name) const { return m_SoundDic.count(name) > 0; }
    std::size_t InUseCount() const { return m_SoundObjectList.size(); }

    void OnDestroy() override;

    std::map<std::string, eng::AudioClipPtr> m_SoundDic;
    std::vector<SoundHandle> m_SoundObjectList;
    SoundHandle m_BackgroundSound;
    std::vector<std::string> m_SoundNameList;

private:
    using Pool = Framework::ObjectPool<SoundHandle>;
    Pool& PoolFor(const std::string& name);
    SoundHandle MakeSound(const std::string& name);
    void LoadClips();
    void OnSoundStop(Framework::SoundObject& sound);

    std::map<std::string, Pool> m_SoundPoolMap;
};
