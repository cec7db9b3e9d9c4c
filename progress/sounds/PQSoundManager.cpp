/*
 * Plays named clips through pooled players and tracks the ones in use. Play checks the switch,
 * looks the clip up in m_SoundDic and takes a player through GetSound, which makes the name's pool
 * on first use and lists the player. When a player stops, OnSoundStop takes it off the list, gives
 * it back to its pool and forgets it as the music. Code that ends a sound therefore calls Stop and
 * leaves the bookkeeping to that handler.
 */
#include "progress/sounds/PQSoundManager.h"

#include <algorithm>
#include <utility>

#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "platform/core/Log.h"
#include "platform/device/LocalClock.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"

using Framework::SoundObject;

PQSoundManager::PQSoundManager()
    : m_SoundNameList{PQGameDefine::arrangement, PQGameDefine::background, PQGameDefine::background2,
                      PQGameDefine::btnclick,    PQGameDefine::expadd,     PQGameDefine::getcoins,
                      PQGameDefine::getitem,     PQGameDefine::giftopen,   PQGameDefine::hint,
                      PQGameDefine::lvup,        PQGameDefine::recycling,  PQGameDefine::right,
                      PQGameDefine::spinwin,     PQGameDefine::taskboxopen, PQGameDefine::unlockskin,
                      PQGameDefine::win,         PQGameDefine::wrong} {}

// --- loading --------------------------------------------------------------------

void PQSoundManager::OnLoadRes() {
    eng::Log::Info(LOG_LOAD_START + eng::LocalClock::Format(eng::LocalClock::Now()));
    LoadClips();
    eng::Log::Info(LOG_LOAD_END + eng::LocalClock::Format(eng::LocalClock::Now()));
    // Must follow LoadClips, since Play finds the music in m_SoundDic.
    PlayBackgroundMusic();
}

void PQSoundManager::LoadClips() {
    for (const std::string& name : m_SoundNameList) {
        // A null clip is not filed, so Play later reports the name as unknown instead of starting
        // a player without a clip.
        if (eng::AudioClipPtr clip = eng::Resources::LoadAudio(kSoundFolder + name)) m_SoundDic[name] = clip;
    }
}

void PQSoundManager::Finish(const std::any& asset, const std::string& name) {
    if (const auto* clip = std::any_cast<eng::AudioClipPtr>(&asset); clip && *clip) m_SoundDic[name] = *clip;
}

void PQSoundManager::Failure(const std::string& name) { eng::Log::Error(LOG_LOAD_FAILED + name); }

// --- playing --------------------------------------------------------------------

const char* PQSoundManager::BackgroundMusicName() {
    return PQGameConst::PQBackGroundIconIndex == kFestiveBackground ? PQGameDefine::background2
                                                                     : PQGameDefine::background;
}

// The old music is stopped before Play tests the switch, so a call with IsVoice off ends the music
// and returns an empty handle.
PQSoundManager::SoundHandle PQSoundManager::PlayBackgroundMusic() {
    // Two music players would play over each other.
    if (SoundObject* playing = m_BackgroundSound.Get()) playing->Stop(false);
    return Play(BackgroundMusicName(), PQGameConst::SoundVolume, true, true);
}

PQSoundManager::SoundHandle PQSoundManager::Play(const std::string& audioClipName, float volume, bool loop,
                                                 bool isBGM) {
    if (isBGM ? !PQGameConst::IsVoice : !PQGameConst::IsRadioOn) return {};
    auto found = m_SoundDic.find(audioClipName);
    if (found == m_SoundDic.end()) {
        eng::Log::Error(LOG_NO_SOUND + audioClipName);
        return {};
    }
    const eng::AudioClipPtr clip = found->second;
    SoundHandle sound = GetSound(audioClipName);
    // Recorded before the start, so that a stop reported during Play already finds it and clears
    // it.
    if (isBGM) m_BackgroundSound = sound;
    sound->Play(clip, volume, loop, isBGM);
    return sound;
}

PQSoundManager::SoundHandle PQSoundManager::Play(const std::string& audioClipName, eng::Vec2 position, float volume,
                                                 bool loop, bool isBGM) {
    // Music played through this overload needs both switches on: IsRadioOn here and IsVoice in the
    // call below.
    if (!PQGameConst::IsRadioOn) return {};
    SoundHandle sound = Play(audioClipName, volume, loop, isBGM);
    if (SoundObject* placed = sound.Get()) placed->gameObject()->SetPosition(position);
    return sound;
}

// --- pools ----------------------------------------------------------------------

PQSoundManager::Pool& PQSoundManager::PoolFor(const std::string& name) {
    auto found = m_SoundPoolMap.find(name);
    if (found != m_SoundPoolMap.end()) return found->second;
    // The name is captured by value because the pool outlives the argument. The callbacks test
    // Get() since a handle's player may already be gone.
    Pool pool(
        [this, name](const std::any&) { return MakeSound(name); },
        [](const SoundHandle& sound, const std::any&) {
            if (SoundObject* s = sound.Get()) s->Stop(true);
        },
        [this](const SoundHandle& sound, const std::any&) {
            SoundObject* s = sound.Get();
            if (s) s->AddStopHandler(SoundObject::StopHandler::Of(this, &PQSoundManager::OnSoundStop));
        },
        nullptr);
    return m_SoundPoolMap.emplace(name, std::move(pool)).first->second;
}

// The object's name is what RemoveSound(name) compares with later.
PQSoundManager::SoundHandle PQSoundManager::MakeSound(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Create(name, gameObject());
    return object->AddComponent<SoundObject>();
}

PQSoundManager::SoundHandle PQSoundManager::GetSound(const std::string& name) {
    Pool& pool = PoolFor(name);
    // A pooled player destroyed from outside stays handed out for good; the next one is
    // taken, and when none is idle the pool makes a live one.
    SoundHandle sound = pool.Get();
    while (!sound) sound = pool.Get();
    m_SoundObjectList.push_back(sound);
    return sound;
}

void PQSoundManager::RemoveSound(const SoundHandle& sound) {
    auto listed = std::find(m_SoundObjectList.begin(), m_SoundObjectList.end(), sound);
    // Makes giving the same player back twice harmless. The entry is erased before the pools are
    // called, so a nested call for this player also ends here.
    if (listed == m_SoundObjectList.end()) return;
    m_SoundObjectList.erase(listed);
    // Each pool ignores a player it did not hand out, so this finds the right one even
    // when the player's object has been renamed.
    for (auto& [name, pool] : m_SoundPoolMap) pool.Remove(sound);
}

// Players are listed in the order they were handed out, so the earliest one still listed is
// stopped. The list entry is removed by the stop handler, not here.
void PQSoundManager::RemoveSound(const std::string& name) {
    auto first = std::find_if(m_SoundObjectList.begin(), m_SoundObjectList.end(), [&name](const SoundHandle& sound) {
        const SoundObject* playing = sound.Get();
        return playing && playing->gameObject()->name() == name;
    });
    // The stop handler changes the list, so nothing of it is held across the stop.
    if (SoundObject* playing = first != m_SoundObjectList.end() ? first->Get() : nullptr) playing->Stop(false);
}

void PQSoundManager::OnSoundStop(SoundObject& sound) {
    const SoundHandle stopped(&sound);
    RemoveSound(stopped);
    // The comparison keeps newer music from being forgotten when an older player stops.
    if (m_BackgroundSound == stopped) m_BackgroundSound.Reset();
}

void PQSoundManager::OnClear() {
    // A player given back while still playing would go on sounding in the pool, so each
    // is stopped; its stop handler gives it back.
    const std::vector<SoundHandle> inUse = m_SoundObjectList;
    // Walks the copy, because each stop erases an entry from m_SoundObjectList.
    for (const SoundHandle& sound : inUse) {
        if (SoundObject* playing = sound.Get()) playing->Stop(false);
    }
    // Drops what no stop handler removed, such as handles of destroyed players.
    m_SoundObjectList.clear();
    m_BackgroundSound.Reset();
}

void PQSoundManager::OnDestroy() {
    // The pools are moved out first, so a stop handler run during Clear finds an empty
    // m_SoundPoolMap and does not touch a pool being cleared.
    std::map<std::string, Pool> pools = std::exchange(m_SoundPoolMap, {});
    for (auto& [name, pool] : pools) pool.Clear(true);
    m_SoundObjectList.clear();
    m_BackgroundSound.Reset();
}
