#pragma once
// The resource store: content by path without extension ("Config/pq_level",
// "Skin/CardBack/b4", "Prefabs/UI/PQGamePanel"), looked up in the content roots in
// order (overlays given with --content first, then the game's own content).
// Pictures and templates are cached by path; a missing picture yields a visible
// placeholder and one error.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

class GameObject;

class Resources {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // The game's own content folder: next to the executable, in the build tree or in
    // the installed share folder, whichever exists first.
    static std::filesystem::path DefaultRoot();

    // The file behind a resource path, trying each extension in turn in each root.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<const char*> extensions);

    static std::optional<std::string> LoadText(std::string_view path);  // .json, .txt
    static TexturePtr LoadTexture(std::string_view path);               // .png, .jpg
    // A template (layout file) built once and cached; null when missing or broken.
    static const GameObject* LoadTemplate(std::string_view path);

    // Forgets cached pictures and templates (tests, content reloads).
    static void ClearCache();
};

}  // namespace eng
