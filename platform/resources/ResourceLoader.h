#pragma once
// Drives the asynchronous loads of the resource store (Resources::LoadAsync and its
// kind-specific forms). It lives in the engine's frame loop as an input-phase module,
// registered the first time it is used.
//
// Files are read on one worker thread; everything else (decoding pictures into
// Textures, building templates, filing results in the cache, callbacks) happens on the
// main thread in Tick. By default a due request waits for its read, so every request
// completes in exactly the next frame: deterministic for the virtual clock and tests.
// The window may switch that off, and then a request completes in the first frame after
// its read has finished.
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "platform/resources/ResourceRequest.h"
#include "platform/resources/ResourceWorker.h"
#include "platform/scene/Engine.h"

namespace eng {

class ResourceLoader final : public EngineModule {
public:
    static ResourceLoader& Instance();
    ~ResourceLoader() override;

    // Queues a request; `file` is where the store found it (empty when it is missing).
    ResourceRequestPtr Start(std::string_view path, ResourceKind kind, std::optional<std::filesystem::path> file);

    void SetWaitForReads(bool wait) { waitForReads_ = wait; }
    bool waitForReads() const { return waitForReads_; }
    std::size_t pendingCount() const { return pending_.size(); }
    // Drops every pending request unfinished (tests, shutdown).
    void CancelAll() { pending_.clear(); }

    void Tick(float deltaSeconds) override;

private:
    ResourceLoader();

    struct Pending {
        ResourceRequestPtr request;
        std::optional<std::filesystem::path> file;
        std::future<ResourceWorker::Result> read;  // invalid when nothing had to be read
        std::int64_t frame;                        // frame count when it was made
    };
    bool ReadIsReady(Pending& pending) const;
    static void Finish(Pending& pending);
    // The file's bytes: the worker's read, or a read now when none was started.
    static ResourceWorker::Result TakeRead(Pending& pending);

    std::deque<Pending> pending_;
    ResourceWorker worker_;
    bool waitForReads_ = true;
};

}  // namespace eng
