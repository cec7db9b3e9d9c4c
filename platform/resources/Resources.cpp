#include "platform/resources/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayoutLoader.h"

namespace eng {
namespace {

struct Store {
    std::vector<std::filesystem::path> roots;
    std::map<std::string, TexturePtr, std::less<>> textures;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
    std::set<std::string, std::less<>> reportedMissing;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}

// A magenta and black checker board: impossible to miss, and the game goes on.
TexturePtr MakePlaceholder(std::string_view path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            pixels[y * (surface->pitch / 4) + x] = ((x / 16 + y / 16) % 2) ? magenta : black;
        }
    }
    return std::make_shared<Texture>(surface, std::string(path), true);
}

void ReportMissingOnce(std::string_view what, std::string_view path) {
    Store& store = TheStore();
    const std::string key = std::string(what) + ":" + std::string(path);
    if (store.reportedMissing.insert(key).second) {
        Log::Error("Missing " + std::string(what) + " \"" + std::string(path) + "\" in the content folders");
    }
}

}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    TheStore().roots = std::move(roots);
    ClearCache();
}

const std::vector<std::filesystem::path>& Resources::Roots() {
    Store& store = TheStore();
    if (store.roots.empty()) store.roots.push_back(DefaultRoot());
    return store.roots;
}

std::filesystem::path Resources::DefaultRoot() {
    const std::filesystem::path candidates[] = {
        ExecutableDir() / "content",
        KLONDIKE_BUILD_CONTENT_DIR,
        ExecutableDir().parent_path() / "share" / "klondike" / "content",
        KLONDIKE_INSTALL_CONTENT_DIR,
    };
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return candidates[0];
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<const char*> extensions) {
    // Resource paths are relative and never climb out of their root.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    for (const auto& root : Roots()) {
        for (const char* extension : extensions) {
            std::filesystem::path candidate = root / (std::string(path) + extension);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Find(path, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TexturePtr Resources::LoadTexture(std::string_view path) {
    Store& store = TheStore();
    if (auto it = store.textures.find(path); it != store.textures.end()) return it->second;
    TexturePtr texture;
    if (const auto file = Find(path, {".png", ".jpg"})) {
        if (SDL_Surface* surface = IMG_Load(file->string().c_str())) {
            texture = std::make_shared<Texture>(surface, std::string(path));
        } else {
            Log::Error("Picture \"" + file->string() + "\" could not be read: " + IMG_GetError());
        }
    } else {
        ReportMissingOnce("picture", path);
    }
    if (!texture) texture = MakePlaceholder(path);
    store.textures.emplace(std::string(path), texture);
    return texture;
}

const GameObject* Resources::LoadTemplate(std::string_view path) {
    Store& store = TheStore();
    if (auto it = store.templates.find(path); it != store.templates.end()) return it->second.get();
    std::unique_ptr<GameObject> built;
    if (const auto text = LoadText(path)) {
        built = LayoutLoader::FromText(*text, std::string(path));
    } else {
        ReportMissingOnce("template", path);
    }
    const GameObject* raw = built.get();
    store.templates.emplace(std::string(path), std::move(built));
    return raw;
}

void Resources::ClearCache() {
    Store& store = TheStore();
    store.textures.clear();
    store.templates.clear();
    store.reportedMissing.clear();
}

}  // namespace eng
