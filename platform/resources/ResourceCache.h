#pragma once
// The resource store's caches, shared by the synchronous loads (Resources) and the
// asynchronous ones (ResourceLoader). Main thread only. Not for use outside this folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/resources/AudioClip.h"

namespace eng {

class GameObject;

namespace resource_cache {

// The cached entry, or null (a missing picture's placeholder counts as not cached).
TexturePtr FindTexture(std::string_view path);
AudioClipPtr FindAudio(std::string_view path);
const GameObject* FindTemplate(std::string_view path);

// Makes the asset from a file's bytes and caches it; null (with one error naming
// `file` and the reason) when the bytes are not a usable asset.
TexturePtr AddTexture(std::string_view path, const std::vector<std::uint8_t>& bytes,
                      const std::filesystem::path& file);
AudioClipPtr AddAudio(std::string_view path, std::vector<std::uint8_t> bytes, const std::filesystem::path& file);
const GameObject* AddTemplate(std::string_view path, std::string_view text);

// One error per kind and path for content that is not in any root.
void ReportMissingOnce(std::string_view what, std::string_view path);

}  // namespace resource_cache
}  // namespace eng
