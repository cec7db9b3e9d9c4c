/*
 * Resolves asset names to paths, loads them through a bounded queue and caches the results. Load
 * answers from the cache, joins a pending request or queues a new one in mWaitting. Update reports
 * finished requests, then StartWaiting moves queued ones into mInLoads as slots come free. A
 * report travels as an event through this node back to HandleEvent, which fills the cache and
 * tells the listeners. Awake must run first, since it attaches that handler and reads the tables.
 */
#include "framework/resources/ResMgr.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/json/JsonRecord.h"
#include "platform/resources/Resources.h"

namespace Framework {
namespace {

// The pointer form of any_cast gives null for pictures, texts and sounds, so only templates can
// count as dead.
bool IsDeadTemplate(const std::any& asset) {
    const TemplateRef* layout = std::any_cast<TemplateRef>(&asset);
    return layout && !layout->Get();
}

// Calls `tell` for each listener still alive. The list is read afresh at each step: a
// listener that joins during the calls is told too.
template <class Tell>
void TellEachListener(RequestInfo& request, Tell tell) {
    // Indexed rather than iterated, because a listener that joins during a call appends to the
    // vector and may reallocate it.
    for (std::size_t i = 0; i < request.linsteners.size(); ++i) {
        if (IResLoadListener* listener = request.linsteners[i].Get()) tell(*listener);
    }
}

}  // namespace

ResMgr* ResMgr::Instance() { return mInstance.Get(); }

// Counts above the range are not clamped: 8 gives 8, but 12 gives 1.
int ResMgr::ProcessorCountFor(int deviceCount) { return deviceCount >= 1 && deviceCount <= 8 ? deviceCount : 1; }

void ResMgr::Awake() {
    mInstance = this;
    // The component listens to its own node; without this, finished requests would reach neither
    // the cache nor their listeners.
    AttachEventListener(kRequestDone, this);
    mProcessorCount = ProcessorCountFor(eng::Device::processorCount());
    LoadTables();
}

void ResMgr::OnDestroy() {
    DetachEventListener(kRequestDone, this);
    // Another instance may have taken the slot in its own Awake; only the current holder empties
    // it.
    if (mInstance.Get() == this) mInstance.Reset();
}

// --- tables ---------------------------------------------------------------------

namespace {

// Rows of one table that share a fault, reported as one line with a count.
class RowProblems {
public:
    explicit RowProblems(std::string what) : what_(std::move(what)) {}
    void Note(std::size_t row, const std::string& name) {
        // Only the first faulty row is kept as a sample, with its zero-based index; later ones
        // just raise the count.
        if (count_++ == 0) first_ = "row " + std::to_string(row) + " \"" + name + "\"";
    }
    void Report(const std::string& table) const {
        if (count_ == 0) return;
        eng::Log::Error("Resource tables: " + std::to_string(count_) + (count_ == 1 ? " row" : " rows") + " of \"" +
                        table + "\" " + what_ + "; first: " + first_);
    }

private:
    std::string what_;
    std::string first_;
    std::size_t count_ = 0;
};

}  // namespace

// Reads in two levels: the config table lists further tables, and AddTable enters the rows of each
// into mAssetPathDic. If the config table itself is missing or unreadable, no names are known and
// later loads end in Failure.
void ResMgr::LoadTables() {
    const std::optional<std::string> text = eng::Resources::LoadText(m_ConfigPath);
    if (!text) {
        eng::Log::Error("Resource tables: \"" + m_ConfigPath + "\" is missing");
        return;
    }
    std::vector<ConfigInfo> configs;
    if (eng::json::ReadResult read = eng::json::ReadTable(*text, configs); !read) {
        eng::Log::Error("Resource tables: \"" + m_ConfigPath + "\": " + read.error);
        return;
    }
    for (const ConfigInfo& config : configs) {
        if (!AddTable(config)) return;
    }
}

// False when loading must stop: a name is listed twice.
bool ResMgr::AddTable(const ConfigInfo& config) {
    eng::Log::Info(config.ConfigPath);
    const std::optional<std::string> text = eng::Resources::LoadText(config.ConfigPath);
    if (!text) {
        eng::Log::Error("Resource tables: table \"" + config.ConfigPath + "\" is missing");
        // A missing or unreadable table costs only its own names, so reading goes on with the next
        // one.
        return true;
    }
    std::vector<ResourceInfo> entries;
    if (eng::json::ReadResult read = eng::json::ReadTable(*text, entries); !read) {
        eng::Log::Error("Resource tables: \"" + config.ConfigPath + "\": " + read.error);
        return true;
    }
    RowProblems unnamed("give no name or no path; they are left out");
    for (std::size_t row = 0; row < entries.size(); ++row) {
        ResourceInfo& entry = entries[row];
        if (entry.Name.empty() || entry.Path.empty()) {
            unnamed.Note(row, entry.Name);
            continue;
        }
        // Names are unique across all tables, not just within one. Rows entered before the clash
        // stay usable.
        if (mAssetPathDic.count(entry.Name)) {
            eng::Log::Error("Resource tables: \"" + entry.Name + "\" in \"" + config.ConfigPath +
                            "\" is named already; the remaining tables are not read");
            return false;
        }
        // The key is a copy of its own, because the entry, including its Name, is moved into the
        // map by the same call.
        std::string name = entry.Name;
        mAssetPathDic.emplace(std::move(name), std::move(entry));
    }
    unnamed.Report(config.ConfigPath);
    return true;
}

std::optional<std::string> ResMgr::GetFileFullName(const std::string& assetName) const {
    auto found = mAssetPathDic.find(assetName);
    if (found == mAssetPathDic.end()) {
        eng::Log::Error(LOG_NO_RESOURCE + assetName);
        return std::nullopt;
    }
    return found->second.Path;
}

// --- loading --------------------------------------------------------------------

void ResMgr::Load(const std::string& assetName, IResLoadListener* listener, AssetType type, bool isKeepInMemory,
                  bool isAsync) {
    // A cached asset is handed over as it is: the type and isKeepInMemory of this call are
    // ignored. IsKeepInMemory changes the flag afterwards.
    if (AssetInfo* cached = FindLive(assetName)) {
        if (listener) listener->Finish(cached->asset, assetName);
        return;
    }
    if (!isAsync) return;
    // Joining adds only the listener; the type and keep flag of the first request stand. This also
    // keeps each name to one pending request at a time.
    if (Request pending = FindPending(assetName)) {
        pending->AddListener(listener);
        return;
    }
    auto request = std::make_shared<RequestInfo>();
    request->assetName = assetName;
    request->isKeepInMemory = isKeepInMemory;
    request->type = type == AssetType::None ? AssetType::Template : type;
    request->AddListener(listener);
    mWaitting.push_back(std::move(request));
}

// The pointer leads into a std::map node, so adding other assets leaves it valid, while erasing
// this one does not.
AssetInfo* ResMgr::FindLive(const std::string& assetName) {
    auto found = mDicAaaet.find(assetName);
    if (found == mDicAaaet.end()) return nullptr;
    // A template the resource store has since let go of (its cache was cleared) is
    // loaded again rather than handed out dead.
    if (IsDeadTemplate(found->second.asset)) {
        mDicAaaet.erase(found);
        return nullptr;
    }
    return &found->second;
}

ResMgr::Request ResMgr::FindPending(const std::string& assetName) const {
    auto named = [&assetName](const Request& r) { return r->assetName == assetName; };
    if (auto found = std::find_if(mInLoads.begin(), mInLoads.end(), named); found != mInLoads.end()) return *found;
    if (auto found = std::find_if(mWaitting.begin(), mWaitting.end(), named); found != mWaitting.end()) return *found;
    return nullptr;
}

void ResMgr::Update() {
    // Walks a copy, since finished requests are erased from mInLoads on the way. If A, B and C
    // started in that order and all are done, they are reported as C, B, A.
    const std::vector<Request> inFlight = mInLoads;
    for (auto it = inFlight.rbegin(); it != inFlight.rend(); ++it) {
        if (!(*it)->IsDone()) continue;
        ReportDone(*it);
        // Erased only after the report, so the request still counts as pending while its listeners
        // run.
        std::erase(mInLoads, *it);
    }
    // Runs after the sweep, so slots freed in this step are refilled in the same step, also by
    // loads that listeners have just queued.
    StartWaiting();
}

void ResMgr::ReportDone(const Request& request) { SendEvent(kRequestDone, std::any(request)); }

void ResMgr::StartWaiting() {
    // With a limit of 4, three loads running and two waiting, one starts and the other stays
    // queued.
    while (static_cast<int>(mInLoads.size()) < mProcessorCount && !mWaitting.empty()) {
        Request next = std::move(mWaitting.front());
        mWaitting.pop_front();
        mInLoads.push_back(next);
        // A name not in the tables still takes a slot and runs with an empty path, so its
        // listeners hear Failure from a later Update like those of any other failed load.
        next->LoadAsync(GetFileFullName(next->assetName));
    }
}

// Answers false on every path, so the event is never consumed and other listeners of kRequestDone
// get it too.
bool ResMgr::HandleEvent(int id, const std::any& param1, const std::any&) {
    if (id != kRequestDone) return false;
    const Request* done = std::any_cast<Request>(&param1);
    if (!done || !*done) return false;
    RequestInfo& request = **done;
    // A local value rather than a reference into the cache, so a listener that releases the name
    // during its call does not take the asset away from the listeners after it.
    const std::any asset = request.Asset();
    if (!request.request || !asset.has_value()) {
        TellFailure(request);
        return false;
    }
    // Cached before the listeners run, so one that asks again is answered at once.
    mDicAaaet.try_emplace(request.assetName, AssetInfo{asset, request.isKeepInMemory, 0});
    TellFinish(request, asset);
    AddAssetToName(request.assetName);
    return false;
}

void ResMgr::TellFailure(RequestInfo& request) {
    const std::string name = request.assetName;
    TellEachListener(request, [&](IResLoadListener& listener) { listener.Failure(name); });
}

void ResMgr::TellFinish(RequestInfo& request, const std::any& asset) {
    const std::string name = request.assetName;
    TellEachListener(request, [&](IResLoadListener& listener) { listener.Finish(asset, name); });
}

// --- cache and scopes -------------------------------------------------------------

AssetInfo* ResMgr::GetAsset(const std::string& assetName) { return FindLive(assetName); }

void ResMgr::ReleaseAsset(const std::string& assetName) {
    auto found = mDicAaaet.find(assetName);
    // The name stays in its scope frames; PopAssetStack skips names that are no longer cached.
    if (found != mDicAaaet.end() && !found->second.isKeepInMemory) mDicAaaet.erase(found);
}

void ResMgr::IsKeepInMemory(const std::string& assetName, bool flag) {
    if (auto found = mDicAaaet.find(assetName); found != mDicAaaet.end()) found->second.isKeepInMemory = flag;
}

void ResMgr::AddAssetToName(const std::string& assetName) {
    // Gives assets loaded before any PushAssetStack a base frame to belong to.
    if (mAssetStack.empty()) mAssetStack.emplace_back();
    // Only the name is recorded and stackCount is left alone. An asset loaded inside a scope
    // starts at 0, falls to -1 when that scope is popped and is dropped by the <= 0 test.
    mAssetStack.back().push_back(assetName);
}

// The new scope takes hold of everything cached at this moment by raising each count and listing
// each name, so the matching pop knows which counts to lower.
void ResMgr::PushAssetStack() {
    std::vector<std::string> frame;
    for (auto& [name, info] : mDicAaaet) {
        ++info.stackCount;
        frame.push_back(name);
    }
    mAssetStack.push_back(std::move(frame));
}

void ResMgr::PopAssetStack() {
    if (mAssetStack.empty()) return;
    // Moved out before pop_back destroys the frame, as the loop below still needs the names.
    const std::vector<std::string> frame = std::move(mAssetStack.back());
    mAssetStack.pop_back();
    for (const std::string& name : frame) {
        auto found = mDicAaaet.find(name);
        if (found == mDicAaaet.end()) continue;
        AssetInfo& info = found->second;
        --info.stackCount;
        // An asset cached before two pushes has a count of 2: the first pop leaves 1 and keeps it,
        // the second reaches 0 and drops it. A kept asset stays cached, though its count still
        // falls.
        if (info.stackCount <= 0 && !info.isKeepInMemory) mDicAaaet.erase(found);
    }
    GC();
}

void ResMgr::GC() {
    // Nothing to sweep: the resource store keeps its pictures and templates for the
    // whole run, and memory here is freed by its owners, not by a collector.
}

}  // namespace Framework
