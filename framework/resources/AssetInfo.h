#pragma once
// What ResMgr loads and keeps.
#include <any>
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/scene/GameObject.h"

namespace Framework {

// The kind of asset asked for, and what the asset then holds:
//   Template   eng::Handle<const eng::GameObject>, a layout template owned by the
//              resource store (copy it with eng::Instantiate); None asks for this
//   Sprite     eng::TexturePtr
//   Text       std::string
//   AudioClip  eng::AudioClipPtr
enum class AssetType { None, Template, Sprite, Text, AudioClip };

using TemplateRef = eng::Handle<const eng::GameObject>;

struct AssetInfo {
    std::any asset;
    bool isKeepInMemory = false;
    std::int32_t stackCount = 0;
};

}  // namespace Framework
