#pragma once
// Told the outcome of a panel request of FUIManager, on the main thread: FiniSh with the
// panel, or Failure with the panel's name when its template could not be loaded.
#include <string>

namespace Framework {
class BaseUI;
}

class ILoadUIListener {
public:
    virtual ~ILoadUIListener() = default;
    virtual void FiniSh(Framework::BaseUI* ui) = 0;
    virtual void Failure(const std::string& name) = 0;
};
