#pragma once
// Loads content assets (layout templates, pictures, texts) by logical name. The resource
// tables under "Config/config" map each name to its path in the resource store; they are
// read when the component is created.
//
//     ResMgr::Instance()->Load("PQGamePanel", this);                      // a template
//     ResMgr::Instance()->Load("b4", this, Framework::AssetType::Sprite); // a picture
//
// Loads are asynchronous: requests for one name are merged (whatever type each asked for;
// all get the first request's asset), at most ProcessorCount() of them run at once in
// request order, and each finished load is reported in ResMgr's per-frame step, the
// later-started first. A loaded asset is cached by name, so a later Load of it calls
// Finish at once, inside Load. A failed load caches nothing: the next Load tries again.
// Listeners are called on the main thread; a listener that is an engine object and dies
// before its answer is not told.
//
// Asset scopes (PushAssetStack / PopAssetStack) count how many scopes hold each cached
// asset; popping the last scope of an asset drops it from the cache unless it is kept
// in memory. Main thread only.
#include <any>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/resources/AssetInfo.h"
#include "framework/resources/EventNode.h"
#include "framework/resources/IEventListener.h"
#include "framework/resources/IResLoadListener.h"
#include "framework/resources/RequestInfo.h"
#include "framework/resources/ResourceInfo.h"
#include "platform/core/Handle.h"

namespace Framework {

class ResMgr : public eng::ComponentOf<ResMgr, EventNode>, public IEventListener {
public:
    static constexpr const char* kTypeName = "ResMgr";
    // The event key of a finished request (param1: the std::shared_ptr<RequestInfo>).
    static constexpr int kRequestDone = 101;
    static constexpr const char* LOG_NO_RESOURCE = "不存在该资源:";

    ResMgr() = default;
    ResMgr(const ResMgr&) = delete;  // made in code, never from a layout
    ResMgr& operator=(const ResMgr&) = delete;

    // The instance, or null before one is created.
    static ResMgr* Instance();

    // Arguments in order: logical name, listener (may be null), asset type (None: a
    // template), keep in memory, asynchronous. A synchronous load of a name not cached
    // does nothing.
    void Load(const std::string& assetName, IResLoadListener* listener, AssetType type = AssetType::None,
              bool isKeepInMemory = false, bool isAsync = true);

    // The cache entry, or null. The pointer is valid until the cache changes.
    AssetInfo* GetAsset(const std::string& assetName);
    void ReleaseAsset(const std::string& assetName);
    void IsKeepInMemory(const std::string& assetName, bool flag);
    // The table path of a name; for a name not in the tables logs LOG_NO_RESOURCE + name.
    std::optional<std::string> GetFileFullName(const std::string& assetName) const;

    void AddAssetToName(const std::string& assetName);
    void PushAssetStack();
    void PopAssetStack();
    void GC();

    bool HandleEvent(int id, const std::any& param1, const std::any& param2) override;
    int EventPriority() override { return 0; }

    // At most this many loads run at once: the device's processor count (read when the
    // component is created) when it is 1 to 8, else 1.
    int ProcessorCount() const { return mProcessorCount; }
    static int ProcessorCountFor(int deviceCount);

    std::size_t InFlightCount() const { return mInLoads.size(); }
    std::size_t WaitingCount() const { return mWaitting.size(); }
    bool HasResource(const std::string& assetName) const { return mAssetPathDic.count(assetName) > 0; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Request = std::shared_ptr<RequestInfo>;
    void LoadTables();
    bool AddTable(const ConfigInfo& config);
    AssetInfo* FindLive(const std::string& assetName);
    Request FindPending(const std::string& assetName) const;
    void ReportDone(const Request& request);
    void StartWaiting();
    static void TellFailure(RequestInfo& request);
    static void TellFinish(RequestInfo& request, const std::any& asset);

    std::map<std::string, ResourceInfo> mAssetPathDic;
    std::string m_ConfigPath = "Config/config";
    std::map<std::string, AssetInfo> mDicAaaet;
    int mProcessorCount = 1;
    std::vector<Request> mInLoads;
    std::deque<Request> mWaitting;
    std::vector<std::vector<std::string>> mAssetStack;

    static inline eng::Handle<ResMgr> mInstance;
};

}  // namespace Framework
