#pragma once
// One asynchronous load from the resource store, polled by whoever asked for it.
//
// Contract: a request never completes inside the call that made it; it completes in a
// later frame, on the main thread, during the resource loader's step at the start of
// the frame (before components update), so a component that polls isDone() in Update
// sees it in the frame it completed. A failed load (missing or unreadable file) is
// done with succeeded() false and an empty result; nothing is cached for it, so a later
// request tries again.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Completion.h"
#include "platform/render/Texture.h"
#include "platform/resources/AudioClip.h"

namespace eng {

class GameObject;

enum class ResourceKind { Text, Texture, AudioClip, Template };

class ResourceRequest {
public:
    using Callback = std::function<void(const ResourceRequest&)>;

    ResourceRequest(std::string path, ResourceKind kind) : path_(std::move(path)), kind_(kind) {}
    ResourceRequest(const ResourceRequest&) = delete;
    ResourceRequest& operator=(const ResourceRequest&) = delete;

    const std::string& path() const { return path_; }
    ResourceKind kind() const { return kind_; }
    bool isDone() const { return completion_.done(); }
    // 0 while waiting, 0.5 once the file has been read, 1 when done.
    float progress() const { return progress_; }
    bool succeeded() const { return isDone() && succeeded_; }

    // The result for the request's kind; empty until done and after a failure.
    const std::optional<std::string>& text() const { return text_; }
    const TexturePtr& texture() const { return texture_; }
    const AudioClipPtr& audioClip() const { return audioClip_; }
    // The template is owned by the resource cache (valid until Resources::ClearCache).
    const GameObject* templateObject() const { return template_; }

    // Runs once when the request completes; at once when it already has. Callbacks
    // run on the main thread and may start new requests.
    void OnCompleted(Callback callback) { completion_.Add(*this, std::move(callback)); }

private:
    friend class ResourceLoader;
    void Complete() {
        progress_ = 1;
        completion_.Complete(*this);
    }

    std::string path_;
    ResourceKind kind_;
    bool succeeded_ = false;
    float progress_ = 0;
    std::optional<std::string> text_;
    TexturePtr texture_;
    AudioClipPtr audioClip_;
    const GameObject* template_ = nullptr;
    Completion<const ResourceRequest> completion_{"A resource request's completion callback"};
};

using ResourceRequestPtr = std::shared_ptr<ResourceRequest>;

}  // namespace eng
