#include "platform/resources/ResourceLoader.h"

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/resources/ResourceCache.h"

namespace eng {
namespace {

bool IsCached(std::string_view path, ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Texture: return resource_cache::FindTexture(path) != nullptr;
        case ResourceKind::AudioClip: return resource_cache::FindAudio(path) != nullptr;
        case ResourceKind::Template: return resource_cache::FindTemplate(path) != nullptr;
        case ResourceKind::Text: break;
    }
    return false;
}

const char* MissingWhat(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Texture: return "picture";
        case ResourceKind::AudioClip: return "sound";
        case ResourceKind::Template: return "template";
        case ResourceKind::Text: break;
    }
    return "text";
}

}  // namespace

ResourceLoader& ResourceLoader::Instance() {
    // Never destroyed: components may still load while the scene is torn down at exit.
    static ResourceLoader* loader = new ResourceLoader();
    return *loader;
}

ResourceLoader::ResourceLoader() { Engine::Instance().AddModule(FramePhase::Input, this); }

ResourceLoader::~ResourceLoader() { Engine::Instance().RemoveModule(this); }

ResourceRequestPtr ResourceLoader::Start(std::string_view path, ResourceKind kind,
                                         std::optional<std::filesystem::path> file) {
    Pending pending;
    pending.request = std::make_shared<ResourceRequest>(std::string(path), kind);
    if (file && !IsCached(path, kind)) pending.read = worker_.Read(*file);
    pending.file = std::move(file);
    pending.frame = Time::frameCount();
    ResourceRequestPtr request = pending.request;
    pending_.push_back(std::move(pending));
    Engine::Instance().scheduler().WakeWithin(0);  // it completes in a later frame
    return request;
}

bool ResourceLoader::ReadIsReady(Pending& pending) const {
    if (!pending.read.valid()) return true;
    const bool ready = pending.read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (ready) pending.request->progress_ = 0.5f;
    return ready || waitForReads_;
}

void ResourceLoader::Tick(float /*deltaSeconds*/) {
    // Take the due requests out first: completion callbacks may start new ones, which
    // then wait for a later frame like any other.
    std::vector<Pending> due;
    const std::int64_t frame = Time::frameCount();
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame < frame && ReadIsReady(*it)) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& pending : due) {
        Finish(pending);
        pending.request->Complete();
    }
    // A read still on the worker thread is looked for again in the next frame.
    if (!pending_.empty()) Engine::Instance().scheduler().WakeWithin(0);
}

ResourceWorker::Result ResourceLoader::TakeRead(Pending& pending) {
    return pending.read.valid() ? pending.read.get() : ResourceWorker::ReadNow(*pending.file);
}

void ResourceLoader::Finish(Pending& pending) {
    ResourceRequest& request = *pending.request;
    const std::string& path = request.path();
    if (!pending.file) {
        // An empty path is a caller's way of asking for a load that fails; nothing to report.
        if (request.kind() != ResourceKind::Text && !path.empty()) {
            resource_cache::ReportMissingOnce(MissingWhat(request.kind()), path);
        }
        return;
    }
    // The asset may have been cached meanwhile (a synchronous load, another request),
    // and then the bytes read are not needed.
    const std::filesystem::path& file = *pending.file;
    switch (request.kind()) {
        case ResourceKind::Text: {
            ResourceWorker::Result read = TakeRead(pending);
            if (read.ok) request.text_ = std::string(read.bytes.begin(), read.bytes.end());
            break;
        }
        case ResourceKind::Texture:
            request.texture_ = resource_cache::FindTexture(path);
            if (!request.texture_) request.texture_ = resource_cache::AddTexture(path, TakeRead(pending).bytes, file);
            break;
        case ResourceKind::AudioClip:
            request.audioClip_ = resource_cache::FindAudio(path);
            if (!request.audioClip_) request.audioClip_ = resource_cache::AddAudio(path, TakeRead(pending).bytes, file);
            break;
        case ResourceKind::Template:
            request.template_ = resource_cache::FindTemplate(path);
            if (!request.template_) {
                const std::vector<std::uint8_t> text = TakeRead(pending).bytes;
                request.template_ = resource_cache::AddTemplate(
                    path, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
            }
            break;
    }
    request.succeeded_ = request.text_ || request.texture_ || request.audioClip_ || request.template_;
}

}  // namespace eng
