#pragma once
// Visual effects by name, from one pool of template copies per name. Templates arrive
// through the resource loader with this manager as the listener:
//
//     ResMgr::Instance()->Load("Fx_Win", EffectSystem::instance());
//     ...
//     auto effect = EffectSystem::instance()->Play("Fx_Win");
//     EffectSystem::instance()->Stop(effect);
//
// A copy is made under this manager's object, inactive, named after the effect. Handing
// one out activates and plays it; giving it back stops it, deactivates it and moves it
// back under this manager's object. A name without a usable template hands out nothing:
// it logs LOG_GET when no template was ever delivered, LOG_READ_FAILED when the template
// delivered has since been freed. Main thread only.
#include <any>
#include <map>
#include <memory>
#include <string>

#include "framework/core/MonoSingleton.h"
#include "framework/core/ObjectPool.h"
#include "framework/effects/EffectObject.h"
#include "framework/resources/AssetInfo.h"
#include "framework/resources/IResLoadListener.h"

namespace Framework {

class EffectSystem : public MonoSingleton<EffectSystem>, public IResLoadListener {
public:
    static constexpr const char* kTypeName = "EffectSystem";
    static constexpr const char* LOG_ASSET = "Can't find out effect asset:{0}.";
    static constexpr const char* LOG_GET = "Can't find out effect:{0}.";
    static constexpr const char* LOG_READ_FAILED = "从资源中读取特效资源失败";
    static constexpr const char* LOG_LOAD_FAILED = "Effect template failed to load: ";

    using EffectPtr = std::shared_ptr<EffectObject>;

    EffectSystem() = default;
    EffectSystem(const EffectSystem&) = delete;  // one per process, never copied from a layout
    EffectSystem& operator=(const EffectSystem&) = delete;

    void OnInit() {}

    // Files a template (a TemplateRef) under `name`. The first template of a name stays:
    // a second one is refused with an error. Failure logs one information line.
    void Finish(const std::any& asset, const std::string& name) override;
    void Failure(const std::string& name) override;

    // A copy handed out from the name's pool, active and playing; null when none can be.
    EffectPtr GetEffect(const std::string& name);
    // The same, then played once more.
    EffectPtr Play(const std::string& name);
    // Gives the copy back to the pool of its object's name; a copy whose object has been
    // destroyed stays handed out for good.
    void Stop(const EffectPtr& effect);
    void RemoveEffect(const EffectPtr& effect) { Stop(effect); }

    // Stops and destroys every copy of every pool and forgets the pools.
    void Clear();

    // Copies of `name` handed out now (tests and diagnostics).
    std::size_t HandedOutCount(const std::string& name) const;

    void OnDestroy() override { Clear(); }

private:
    using Pool = ObjectPool<EffectPtr>;
    Pool& PoolFor(const std::string& name);
    bool CanMake(const std::string& name) const;
    EffectPtr MakeCopy(const std::string& name);
    void GiveBack(const EffectPtr& effect);

    std::string m_BundleName;
    std::map<std::string, Pool> m_EffectPoolMap;
    std::map<std::string, TemplateRef> effectPrefabDic;
};

}  // namespace Framework
