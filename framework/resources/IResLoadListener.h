#pragma once
// Told the outcome of a ResMgr load, on the main thread: Finish with the asset (see
// AssetType for what each kind of asset holds) or Failure when nothing was found.
#include <any>
#include <string>

namespace Framework {

class IResLoadListener {
public:
    virtual ~IResLoadListener() = default;
    virtual void Finish(const std::any& asset, const std::string& name) = 0;
    virtual void Failure(const std::string& name) = 0;
};

}  // namespace Framework
