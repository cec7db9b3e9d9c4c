#pragma once
// A place for application settings; it holds nothing yet, and exists so that the
// accessor gives every caller the same object.
#include "framework/core/MonoSingleton.h"

namespace Framework {

class SettingSystem : public MonoSingleton<SettingSystem> {
public:
    static constexpr const char* kTypeName = "SettingSystem";
};

}  // namespace Framework
