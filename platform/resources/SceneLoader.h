#pragma once
// Scene changes. A scene is a builder function that makes its root objects; scenes are
// registered by build index and name at start-up, and loaded with activation held back:
//
//   auto op = SceneLoader::LoadAsync(1);   // frame N
//   ...                                    // frame N+1: op->progress() == 0.9, waiting
//   op->SetAllowSceneActivation(true);
//   ...                                    // the next loader step: every root not marked
//                                          // persistent is destroyed, the builder runs,
//                                          // op->isDone(), progress 1, callbacks
//
// The loader is an input-phase module of the frame loop, registered on first use; the
// builder therefore runs before components update in that frame. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Completion.h"
#include "platform/scene/Engine.h"

namespace eng {

class SceneLoadOperation {
public:
    using Callback = std::function<void(SceneLoadOperation&)>;

    SceneLoadOperation(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isDone() const { return completion_.done(); }
    // 0 when asked, 0.9 once prepared (held there until activation is allowed), 1 when done.
    float progress() const { return progress_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

    // Runs once after the scene is built; at once when it already is.
    void OnCompleted(Callback callback) { completion_.Add(*this, std::move(callback)); }

private:
    friend class SceneLoader;
    void Complete() {
        progress_ = 1;
        completion_.Complete(*this);
    }

    int buildIndex_;
    std::string name_;
    bool allowActivation_ = false;
    float progress_ = 0;
    Completion<SceneLoadOperation> completion_{"A scene load's completion callback"};
};

using SceneLoadOperationPtr = std::shared_ptr<SceneLoadOperation>;

class SceneLoader final : public EngineModule {
public:
    using Builder = std::function<void()>;

    static SceneLoader& Instance();
    ~SceneLoader() override;

    // Registers (or replaces) the scene at `buildIndex`.
    static void Register(int buildIndex, std::string name, Builder builder);
    // Held-back loads. An index or name that no scene has logs one error and yields null.
    static SceneLoadOperationPtr LoadAsync(int buildIndex);
    static SceneLoadOperationPtr LoadAsync(std::string_view name);
    // A held-back load of a builder that is not registered (index -1).
    static SceneLoadOperationPtr LoadAsync(std::string name, Builder builder);
    // Unloads and builds at once (the first scene at start-up). False for unknown indices.
    static bool Load(int buildIndex);

    // The scene built last: its index (-1 before any) and name.
    static int activeSceneIndex() { return Instance().activeIndex_; }
    static const std::string& activeSceneName() { return Instance().activeName_; }

    // Forgets pending loads (tests, shutdown). Registered scenes stay.
    void CancelAll() { pending_.clear(); }

    void Tick(float deltaSeconds) override;

private:
    SceneLoader();
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct Pending {
        SceneLoadOperationPtr operation;
        Builder builder;
        std::int64_t frame;
    };
    // The registered scene, or null after logging that there is none.
    const Entry* FindScene(int buildIndex) const;
    const Entry* FindScene(std::string_view name) const;
    SceneLoadOperationPtr Queue(int buildIndex, std::string name, Builder builder);
    void Activate(int buildIndex, const std::string& name, const Builder& builder);

    std::vector<Entry> scenes_;
    std::vector<Pending> pending_;
    int activeIndex_ = -1;
    std::string activeName_;
};

}  // namespace eng
