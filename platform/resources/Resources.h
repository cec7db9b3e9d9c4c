#pragma once
// The resource store: content by path without extension ("Config/pq_level",
// "Skin/CardBack/b4", "Prefabs/UI/PQGamePanel"), looked up in the content roots in
// order (overlays given with --content first, then the game's own content).
// Pictures, sound clips and templates are cached by path; a missing picture yields a
// visible placeholder and one error.
//
// Every load has an asynchronous form that returns a polled ResourceRequest; it
// completes in a later frame, never inside the call (see ResourceRequest.h and
// ResourceLoader.h). Main thread only.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/ResourceRequest.h"

namespace eng {

class GameObject;

class Resources {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // The game's own content folder, found from where the running program lies
    // (ContentLocation.h).
    static std::filesystem::path DefaultRoot();

    // The file behind a resource path, trying each extension in turn in each root.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<const char*> extensions);

    static std::optional<std::string> LoadText(std::string_view path);  // .json, .txt
    static TexturePtr LoadTexture(std::string_view path);               // .png, .jpg
    // A template (layout file) built once and cached; null when missing or broken.
    static const GameObject* LoadTemplate(std::string_view path);

    // A sound clip (.wav, .ogg), cached; null and one error when missing or unreadable.
    static AudioClipPtr LoadAudio(std::string_view path);

    // Asynchronous loads. A cached asset is handed over too, but still in a later frame.
    static ResourceRequestPtr LoadAsync(std::string_view path, ResourceKind kind);
    static ResourceRequestPtr LoadTextAsync(std::string_view path) { return LoadAsync(path, ResourceKind::Text); }
    static ResourceRequestPtr LoadTextureAsync(std::string_view path) { return LoadAsync(path, ResourceKind::Texture); }
    static ResourceRequestPtr LoadAudioAsync(std::string_view path) { return LoadAsync(path, ResourceKind::AudioClip); }
    static ResourceRequestPtr LoadTemplateAsync(std::string_view path) {
        return LoadAsync(path, ResourceKind::Template);
    }

    // The file behind a resource path for that kind of asset (the extensions its load tries).
    static std::optional<std::filesystem::path> FindFor(std::string_view path, ResourceKind kind);

    // How many texels to keep per art pixel, at most 1: the window shows the art (made
    // at twice the layout's size) smaller than it was drawn, so pictures are held
    // reduced to that size, once each. Rescales every cached picture for a new window
    // scale: each is read from its file again and reduced afresh, in place, so what
    // shows it keeps its texture. 1 (the default, and headless runs) keeps pictures
    // at their full size.
    static void SetPictureScale(float texelsPerArtPixel);
    static float pictureScale();
    // Forgets the cached pictures under a path prefix that nothing but the cache holds, so
    // pictures shown for a while (a preview) do not stay for the rest of the run. A
    // picture still in use stays cached: there is never a second copy of one.
    static void ReleaseUnusedTextures(std::string_view prefix);

    // Forgets cached pictures, sound clips and templates (tests, content reloads).
    // Templates handed out before are freed with it.
    static void ClearCache();
};

}  // namespace eng
