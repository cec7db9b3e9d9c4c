/*
 * Keeps a list of scene builders and a queue of requested loads, and changes scenes by unloading
 * what is not persistent and running a builder. LoadAsync only queues; Tick advances the queued
 * loads and passes those allowed to activate on to Activate, which Load calls directly. The single
 * instance adds itself to the engine on first use.
 */
#include "platform/resources/SceneLoader.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace eng {

SceneLoader& SceneLoader::Instance() {
    // Never destroyed, like the engine's other services, so that exit order never matters.
    static SceneLoader* loader = new SceneLoader();
    return *loader;
}

SceneLoader::SceneLoader() { Engine::Instance().AddModule(FramePhase::Input, this); }

SceneLoader::~SceneLoader() { Engine::Instance().RemoveModule(this); }

void SceneLoader::Register(int buildIndex, std::string name, Builder builder) {
    auto& scenes = Instance().scenes_;
    // An index belongs to one entry at most, so registering it again replaces the old scene. Names
    // are not checked: of two scenes with the same name, the one earlier in the list is found.
    std::erase_if(scenes, [buildIndex](const Entry& s) { return s.buildIndex == buildIndex; });
    scenes.push_back({buildIndex, std::move(name), std::move(builder)});
}

const SceneLoader::Entry* SceneLoader::FindScene(int buildIndex) const {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Entry& s) { return s.buildIndex == buildIndex; });
    if (it != scenes_.end()) return &*it;
    Log::Error("No scene with build index " + std::to_string(buildIndex) + " is registered");
    return nullptr;
}

const SceneLoader::Entry* SceneLoader::FindScene(std::string_view name) const {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Entry& s) { return s.name == name; });
    if (it != scenes_.end()) return &*it;
    Log::Error("No scene named \"" + std::string(name) + "\" is registered");
    return nullptr;
}

SceneLoadOperationPtr SceneLoader::LoadAsync(int buildIndex) {
    SceneLoader& loader = Instance();
    const Entry* scene = loader.FindScene(buildIndex);
    if (!scene) return nullptr;
    // Queue gets its own copies of the name and builder, so replacing the registered entry later
    // does not affect this load.
    return loader.Queue(scene->buildIndex, scene->name, scene->builder);
}

SceneLoadOperationPtr SceneLoader::LoadAsync(std::string_view name) {
    SceneLoader& loader = Instance();
    const Entry* scene = loader.FindScene(name);
    if (!scene) return nullptr;
    return loader.Queue(scene->buildIndex, scene->name, scene->builder);
}

SceneLoadOperationPtr SceneLoader::LoadAsync(std::string name, Builder builder) {
    return Instance().Queue(-1, std::move(name), std::move(builder));
}

bool SceneLoader::Load(int buildIndex) {
    SceneLoader& loader = Instance();
    const Entry* scene = loader.FindScene(buildIndex);
    if (!scene) return false;
    const Entry copy = *scene;  // the builder may register scenes
    loader.Activate(copy.buildIndex, copy.name, copy.builder);
    return true;
}

SceneLoadOperationPtr SceneLoader::Queue(int buildIndex, std::string name, Builder builder) {
    auto operation = std::make_shared<SceneLoadOperation>(buildIndex, std::move(name));
    pending_.push_back({operation, std::move(builder), Time::frameCount()});
    return operation;
}

void SceneLoader::Activate(int buildIndex, const std::string& name, const Builder& builder) {
    Scene::Current().UnloadNonPersistent();
    // Set before the builder runs, so a builder that asks for the active scene gets the new one.
    activeIndex_ = buildIndex;
    activeName_ = name;
    const std::string what = "The builder of scene \"" + name + "\"";
    if (builder) GuardedCall(what.c_str(), builder);
}

void SceneLoader::Tick(float /*deltaSeconds*/) {
    const std::int64_t frame = Time::frameCount();
    std::vector<Pending> ready;
    for (auto it = pending_.begin(); it != pending_.end();) {
        SceneLoadOperation& op = *it->operation;
        // A load queued in frame 10 stays at 0 in any tick of frame 10; a tick in frame 11 lifts
        // it to 0.9 and, if activation is already allowed, takes it at once.
        if (it->frame < frame) op.progress_ = std::max(op.progress_, 0.9f);
        if (op.progress_ >= 0.9f && op.allowActivation_) {
            ready.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // The ready loads have left pending_ by now, so a builder or callback may queue further loads
    // without disturbing the loop above; those wait for a later tick.
    for (Pending& p : ready) {
        Activate(p.operation->buildIndex(), p.operation->name(), p.builder);
        p.operation->Complete();
    }
}

}  // namespace eng
