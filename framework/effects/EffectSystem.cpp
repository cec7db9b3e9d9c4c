#include "framework/effects/EffectSystem.h"

#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Framework {
namespace {

std::string WithName(const char* format, const std::string& name) {
    std::string text = format;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, name);
    return text;
}

}  // namespace

void EffectSystem::Finish(const std::any& asset, const std::string& name) {
    const auto* layout = std::any_cast<TemplateRef>(&asset);
    if (!layout) return;
    if (effectPrefabDic.count(name)) {
        eng::Log::Error("Effect template \"" + name + "\" is filed already; the first one stays");
        return;
    }
    effectPrefabDic.emplace(name, *layout);
}

void EffectSystem::Failure(const std::string& name) { eng::Log::Info(LOG_LOAD_FAILED + name); }

EffectSystem::Pool& EffectSystem::PoolFor(const std::string& name) {
    auto found = m_EffectPoolMap.find(name);
    if (found != m_EffectPoolMap.end()) return found->second;
    Pool pool(
        [this](const std::any& arg) {
            const std::string* effectName = std::any_cast<std::string>(&arg);
            return effectName ? MakeCopy(*effectName) : EffectPtr();
        },
        [](const EffectPtr& effect, const std::any&) {
            if (!effect) return;
            effect->Stop();
            eng::Destroy(effect->gameObject());
        },
        [](const EffectPtr& effect, const std::any&) {
            if (!effect) return;
            if (eng::GameObject* object = effect->gameObject()) object->SetActive(true);
            effect->Play();
        },
        [this](const EffectPtr& effect, const std::any&) { GiveBack(effect); });
    return m_EffectPoolMap.emplace(name, std::move(pool)).first->second;
}

// Whether the name's template can be copied; says why not in the log.
bool EffectSystem::CanMake(const std::string& name) const {
    auto found = effectPrefabDic.find(name);
    if (found == effectPrefabDic.end()) {
        eng::Log::Error(WithName(LOG_GET, name));
        return false;
    }
    if (!found->second.Get()) {
        eng::Log::Error(LOG_READ_FAILED);
        return false;
    }
    return true;
}

EffectSystem::EffectPtr EffectSystem::MakeCopy(const std::string& name) {
    if (!CanMake(name)) return nullptr;
    eng::GameObject* copy = eng::Instantiate(*effectPrefabDic.at(name).Get(), gameObject(), true);
    copy->SetActive(false);
    copy->SetName(name);
    return std::make_shared<EffectObject>(copy);
}

void EffectSystem::GiveBack(const EffectPtr& effect) {
    if (!effect) return;
    effect->Stop();
    if (eng::GameObject* object = effect->gameObject()) object->SetParent(gameObject(), false);
}

EffectSystem::EffectPtr EffectSystem::GetEffect(const std::string& name) {
    // The pool would list whatever its construct step returns, even nothing, so a copy
    // that cannot be made is refused before the pool is asked.
    if (!CanMake(name)) return nullptr;
    // A copy destroyed from outside while idle stays handed out for good; the next one
    // is taken, and when none is idle the pool makes a live one.
    Pool& pool = PoolFor(name);
    EffectPtr effect = pool.Get(name);
    while (effect && !effect->gameObject()) effect = pool.Get(name);
    return effect;
}

EffectSystem::EffectPtr EffectSystem::Play(const std::string& name) {
    EffectPtr effect = GetEffect(name);
    if (effect) effect->Play();
    return effect;
}

void EffectSystem::Stop(const EffectPtr& effect) {
    // A copy destroyed from outside has no name left and could only be handed out dead
    // again, so it is never given back.
    if (!effect || !effect->gameObject()) return;
    PoolFor(effect->name()).Remove(effect);
}

void EffectSystem::Clear() {
    std::map<std::string, Pool> pools = std::exchange(m_EffectPoolMap, {});
    for (auto& [name, pool] : pools) pool.Clear(true);
}

std::size_t EffectSystem::HandedOutCount(const std::string& name) const {
    auto found = m_EffectPoolMap.find(name);
    return found == m_EffectPoolMap.end() ? 0 : found->second.GetAll().size();
}

}  // namespace Framework
