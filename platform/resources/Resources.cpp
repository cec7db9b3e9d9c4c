/*
 * Turns resource paths into files under the content roots, and those into textures, sounds and
 * templates cached in one static Store. A synchronous load looks in the cache first, then resolves
 * the path, reads the bytes and builds the asset; the resource_cache functions give the
 * asynchronous loader the same caches. What a failed synchronous load leaves behind differs by
 * kind: a picture leaves a placeholder, a template a cached null, a sound or text nothing. Nothing
 * here locks, so all calls belong on one thread. Textures and clips are shared with their holders,
 * while templates are owned by the cache alone.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/render/PictureCodec.h"
#include "platform/render/PictureScaler.h"
#include "platform/render/PixelMemory.h"
#include "platform/resources/ContentLocation.h"
#include "platform/resources/LayoutLoader.h"
#include "platform/resources/PictureHeader.h"
#include "platform/resources/ResourceCache.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceWorker.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

struct Store {
    std::vector<std::filesystem::path> roots;
    std::map<std::string, TexturePtr, std::less<>> textures;
    std::map<std::string, AudioClipPtr, std::less<>> audio;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
    std::set<std::string, std::less<>> reportedMissing;
    // Templates being built right now, outermost first; a cycle found while one of them
    // is built spoils every one of them.
    struct Loading {
        std::string path;
        bool inCycle = false;
    };
    std::vector<Loading> loading;
    // Stays above 0 and at most 1, because SetPictureScale clamps what it stores.
    float pictureScale = 1.0f;
};

Store& TheStore() {
    static Store store;
    return store;
}

// A magenta and black checker board: impossible to miss, and the game goes on.
TexturePtr MakePlaceholder(std::string_view path) {
    PixelImage pixels(64, 64);
    if (pixels.empty()) return nullptr;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Squares are 16 pixels wide: x 0..15 in the top row gives 0 (black), x 16..31 gives 1
            // (magenta), and the next row of squares starts the other way round.
            const bool magenta = (x / 16 + y / 16) % 2 != 0;
            std::uint8_t* pixel = pixels.at(x, y);
            pixel[0] = magenta ? 255 : 0;
            pixel[1] = 0;
            pixel[2] = magenta ? 255 : 0;
            pixel[3] = 255;
        }
    }
    return std::make_shared<Texture>(std::move(pixels), std::string(path), true);
}

// The picture's pixels at the store's picture scale; untouched at scale 1 or when the
// reduced copy cannot be made (the full picture draws the same, only dearer).
PixelImage AtPictureScale(PixelImage pixels) {
    const float scale = TheStore().pictureScale;
    if (scale >= 1.0f || pixels.empty()) return pixels;
    // Rounds to the nearest pixel but keeps at least one: at scale 0.25 a side of 100 becomes 25,
    // and a side of 1 would round to 0 without the max.
    const int width = std::max(1, static_cast<int>(std::lround(pixels.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(pixels.height() * scale)));
    // Rounding can undo a scale close to 1, such as 10 pixels at 0.99, and then there is nothing
    // to reduce.
    if (width >= pixels.width() && height >= pixels.height()) return pixels;
    PixelImage reduced = PictureScaler::ScaleDown(std::move(pixels), width, height);
    return reduced.empty() ? std::move(pixels) : std::move(reduced);
}

// The file of a cached picture decoded again at the current scale, in place.
void Rescale(std::string_view path, Texture& texture) {
    const auto file = Resources::FindFor(path, ResourceKind::Texture);
    if (!file) return;
    const std::vector<std::uint8_t> bytes = ResourceWorker::ReadNow(*file).bytes;
    std::string error;
    PixelImage pixels = PictureCodec::Installed().Decode(bytes.data(), bytes.size(), error);
    // A file that no longer decodes, or whose full size differs from the one recorded at load,
    // leaves the texture with its present pixels.
    if (pixels.empty() || pixels.width() != texture.artWidth() || pixels.height() != texture.artHeight()) return;
    // Replacing the pixels inside the existing object lets everyone who holds the texture see the
    // new scale without loading it again.
    texture.ReplacePixels(AtPictureScale(std::move(pixels)));
}

}  // namespace

namespace resource_cache {

TexturePtr FindTexture(std::string_view path) {
    const Store& store = TheStore();
    auto it = store.textures.find(path);
    // Hiding placeholders here lets an asynchronous request read the file again, whereas
    // LoadTexture goes on returning the placeholder.
    return it == store.textures.end() || !it->second || it->second->isPlaceholder() ? nullptr : it->second;
}

AudioClipPtr FindAudio(std::string_view path) {
    const Store& store = TheStore();
    auto it = store.audio.find(path);
    return it == store.audio.end() ? nullptr : it->second;
}

const GameObject* FindTemplate(std::string_view path) {
    const Store& store = TheStore();
    auto it = store.templates.find(path);
    return it == store.templates.end() ? nullptr : it->second.get();
}

TexturePtr AddTexture(std::string_view path, const std::vector<std::uint8_t>& bytes,
                      const std::filesystem::path& file) {
    if (std::string problem; !PictureHeader::Acceptable(bytes.data(), bytes.size(), PixelMemory::kMaxSide, problem)) {
        Log::Error("Picture \"" + file.string() + "\" could not be read: " + problem);
        return nullptr;
    }
    std::string error;
    PixelImage pixels = PictureCodec::Installed().Decode(bytes.data(), bytes.size(), error);
    if (pixels.empty()) {
        Log::Error("Picture \"" + file.string() + "\" could not be read: " + error);
        return nullptr;
    }
    // The full size has to be taken before the pixels are moved and reduced. A 200 x 100 picture
    // at scale 0.5 is reduced to 100 x 50 pixels but still reports 200 x 100 as its art size,
    // which Rescale later compares with the decoded file.
    const int artWidth = pixels.width(), artHeight = pixels.height();
    auto texture = std::make_shared<Texture>(AtPictureScale(std::move(pixels)), std::string(path), artWidth, artHeight);
    // Overwrites a placeholder cached by an earlier failed load. Holders of that placeholder keep
    // it until they ask for the path again.
    TheStore().textures.insert_or_assign(std::string(path), texture);
    return texture;
}

AudioClipPtr AddAudio(std::string_view path, std::vector<std::uint8_t> bytes, const std::filesystem::path& file) {
    std::string error;
    AudioClipPtr clip = AudioClip::FromBytes(std::string(path), std::move(bytes), error);
    if (!clip) {
        Log::Error("Sound \"" + file.string() + "\" could not be read: " + error);
        return nullptr;
    }
    TheStore().audio.insert_or_assign(std::string(path), clip);
    return clip;
}

const GameObject* AddTemplate(std::string_view path, std::string_view text) {
    std::unique_ptr<GameObject> built = LayoutLoader::FromText(text, std::string(path));
    const GameObject* raw = built.get();
    if (raw) TheStore().templates.insert_or_assign(std::string(path), std::move(built));
    return raw;
}

void ReportMissingOnce(std::string_view what, std::string_view path) {
    Store& store = TheStore();
    // The kind is part of the key, so a missing picture and a missing sound of the same path
    // ("picture:a" and "sound:a") each get their own error.
    const std::string key = std::string(what) + ":" + std::string(path);
    if (store.reportedMissing.insert(key).second) {
        Log::Error("Missing " + std::string(what) + " \"" + std::string(path) + "\" in the content folders");
    }
}

}  // namespace resource_cache

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    TheStore().roots = std::move(roots);
    // Cached assets and remembered misses came from the old roots, and the same path may name
    // another file, or exist at last, under the new ones.
    ClearCache();
}

const std::vector<std::filesystem::path>& Resources::Roots() {
    Store& store = TheStore();
    // An empty list means the default root, filled in at first use; setting empty roots therefore
    // returns to the default.
    if (store.roots.empty()) store.roots.push_back(DefaultRoot());
    return store.roots;
}

std::filesystem::path Resources::DefaultRoot() {
    return ContentLocation::Find(ContentLocation::ExecutableDir());
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<const char*> extensions) {
    // Resource paths are relative and never climb out of their root.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    // Root order outranks extension order: a .jpg in the first root is chosen over a .png of the
    // same name in the second.
    for (const auto& root : Roots()) {
        for (const char* extension : extensions) {
            std::filesystem::path candidate = root / (std::string(path) + extension);
            // With an error code the check does not throw, and a candidate that cannot be examined
            // counts as absent.
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::FindFor(std::string_view path, ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Texture: return Find(path, {".png", ".jpg"});
        case ResourceKind::AudioClip: return Find(path, {".wav", ".ogg"});
        case ResourceKind::Text:
        case ResourceKind::Template: break;
    }
    // Text and templates share this list. The empty extension comes last, so a path may also carry
    // its full file name, but "a" with a .json beside it resolves to the .json.
    return Find(path, {".json", ".txt", ""});
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = FindFor(path, ResourceKind::Text);
    if (!file) return std::nullopt;
    ResourceWorker::Result read = ResourceWorker::ReadNow(*file);
    if (!read.ok) return std::nullopt;
    return std::string(read.bytes.begin(), read.bytes.end());
}

TexturePtr Resources::LoadTexture(std::string_view path) {
    Store& store = TheStore();
    // This also returns placeholders, so a missing or broken picture costs one search and one
    // read, not one per call.
    if (auto it = store.textures.find(path); it != store.textures.end()) return it->second;
    TexturePtr texture;
    if (const auto file = FindFor(path, ResourceKind::Texture)) {
        texture = resource_cache::AddTexture(path, ResourceWorker::ReadNow(*file).bytes, *file);
    } else {
        resource_cache::ReportMissingOnce("picture", path);
    }
    if (!texture) {
        texture = MakePlaceholder(path);
        // The failed load above added no entry, so this one goes in and answers later calls.
        store.textures.emplace(std::string(path), texture);
    }
    return texture;
}

AudioClipPtr Resources::LoadAudio(std::string_view path) {
    // Only successes are cached, so a sound that failed is searched for again on every call;
    // ReportMissingOnce keeps the missing case from filling the log.
    if (AudioClipPtr cached = resource_cache::FindAudio(path)) return cached;
    const auto file = FindFor(path, ResourceKind::AudioClip);
    if (!file) {
        resource_cache::ReportMissingOnce("sound", path);
        return nullptr;
    }
    return resource_cache::AddAudio(path, ResourceWorker::ReadNow(*file).bytes, *file);
}

namespace {

// True (after one error) when `path` is already being built further up: its layout then
// includes itself, and no template of the cycle can be finished.
bool ReportCycle(Store& store, std::string_view path) {
    auto first = std::find_if(store.loading.begin(), store.loading.end(),
                              [&](const Store::Loading& entry) { return entry.path == path; });
    if (first == store.loading.end()) return false;
    std::string chain;
    for (auto it = first; it != store.loading.end(); ++it) chain += it->path + " -> ";
    Log::Error("Template \"" + std::string(path) + "\" includes itself (" + chain + std::string(path) +
               "); it is left out");
    // Marks the outer templates too, not just those from the repeated path onwards. If X includes
    // A, A includes B and B includes A, the chain reads "A -> B -> A" and all three are dropped.
    for (Store::Loading& entry : store.loading) entry.inCycle = true;
    return true;
}

}  // namespace

// Layouts that include other templates make this call nest, with one loading entry per level. A
// null result is cached as well, so a template that is missing, malformed or part of a cycle is
// not built again by this method until the cache is cleared. The returned pointer belongs to the
// cache.
const GameObject* Resources::LoadTemplate(std::string_view path) {
    Store& store = TheStore();
    if (auto it = store.templates.find(path); it != store.templates.end()) return it->second.get();
    // Must come after the cache lookup and before the build: a template under construction is not
    // cached yet, so without this check a layout that includes itself would recurse without end.
    if (ReportCycle(store, path)) return nullptr;
    std::unique_ptr<GameObject> built;
    if (const auto text = LoadText(path)) {
        store.loading.push_back({std::string(path)});
        built = LayoutLoader::FromText(*text, std::string(path));
        // Nested loads pop what they push, so the last entry is this template's own again. It has
        // to be read before the pop, since the flag goes with it.
        if (store.loading.back().inCycle) built.reset();
        store.loading.pop_back();
    } else {
        resource_cache::ReportMissingOnce("template", path);
    }
    // The cache keeps what it was given first; a later build of the same path is dropped
    // rather than handed out after the cache has freed it.
    return store.templates.try_emplace(std::string(path), std::move(built)).first->second.get();
}

ResourceRequestPtr Resources::LoadAsync(std::string_view path, ResourceKind kind) {
    // The file is resolved now, not when the request finishes; a path that is not found still
    // yields a request, which then completes as failed.
    return ResourceLoader::Instance().Start(path, kind, FindFor(path, kind));
}

void Resources::SetPictureScale(float texelsPerArtPixel) {
    Store& store = TheStore();
    // Zero, negative and NaN values all fail the comparison and give full scale; values above 1
    // are cut to 1, so pictures are never enlarged.
    const float scale = texelsPerArtPixel > 0.0f ? std::min(1.0f, texelsPerArtPixel) : 1.0f;
    if (scale == store.pictureScale) return;
    // Stored before the loop because Rescale reads the scale from the store. Each cached picture
    // is read and decoded again on the calling thread, so a change costs time in proportion to the
    // cache.
    store.pictureScale = scale;
    for (const auto& [path, texture] : store.textures) {
        if (texture && !texture->isPlaceholder()) Rescale(path, *texture);
    }
}

float Resources::pictureScale() { return TheStore().pictureScale; }

void Resources::ReleaseUnusedTextures(std::string_view prefix) {
    std::erase_if(TheStore().textures, [prefix](const auto& entry) {
        // A count of 1 means that the cache is the sole owner. An empty prefix matches every path,
        // and unused placeholders go too, so their files are searched for again at the next load.
        return entry.first.starts_with(prefix) && entry.second.use_count() == 1;
    });
}

// Textures and clips live on with whoever still holds them, but templates are destroyed here and
// raw pointers to them become invalid. Clearing the reported set lets content that is still
// missing be logged once more.
void Resources::ClearCache() {
    Store& store = TheStore();
    store.textures.clear();
    store.audio.clear();
    store.templates.clear();
    store.reportedMissing.clear();
}

}  // namespace eng
