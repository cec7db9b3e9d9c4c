#pragma once
// One pending ResMgr load: the asset's name and kind, whether to keep it cached, the
// listeners to tell (each once, in the order they asked) and, once started, the resource
// store's asynchronous request.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "framework/resources/AssetInfo.h"
#include "framework/resources/IResLoadListener.h"
#include "framework/resources/ListenerRef.h"
#include "platform/resources/ResourceRequest.h"

namespace Framework {

struct RequestInfo {
    eng::ResourceRequestPtr request;  // empty until the load starts
    bool isKeepInMemory = false;
    std::vector<ListenerRef<IResLoadListener>> linsteners;
    std::string assetName;
    AssetType type = AssetType::Template;

    // Ignores a missing listener and one that is listed already.
    void AddListener(IResLoadListener* listener);
    bool IsDone() const { return request && request->isDone(); }
    // The loaded asset (see AssetType); empty without a request or when nothing was found.
    std::any Asset() const;
    // Starts the load of `fullName`, the table path. Without one (a name not in the
    // tables) the request still runs, and fails.
    void LoadAsync(const std::optional<std::string>& fullName);
};

}  // namespace Framework
