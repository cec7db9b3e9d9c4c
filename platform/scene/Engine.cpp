/*
 * Runs the frame loop over three parties: the registered modules, the current scene and the
 * scheduler. Frame fixes the order in which they act, and Reset empties them while keeping the
 * modules registered.
 */
#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace eng {

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

// The scene is made first so that it is destroyed after the engine, whose destructor
// still clears it.
Engine::Engine() { Scene::Current(); }

Engine::~Engine() {
    // The scene is cleared here, while scheduler_ still exists, because component destructors call
    // into it.
    scheduler_.Clear();
    Scene::Current().Clear();
}

void Engine::AddModule(FramePhase phase, EngineModule* module) {
    // A module is listed once at most; adding it again moves it to the end, under the new phase.
    RemoveModule(module);
    modules_.push_back({phase, module});
}

void Engine::RemoveModule(EngineModule* module) {
    modules_.erase(std::remove_if(modules_.begin(), modules_.end(),
                                  [module](const Entry& e) { return e.module == module; }),
                   modules_.end());
}

void Engine::TickModules(FramePhase phase, float deltaSeconds) {
    // A copy, so that a Tick which adds or removes modules does not invalidate this loop.
    const std::vector<Entry> snapshot = modules_;
    for (const Entry& e : snapshot) {
        if (e.phase == phase) e.module->Tick(deltaSeconds);
    }
}

void Engine::Frame(float deltaSeconds) {
    inFrame_ = true;
    // Drops the wake requests of the previous frame; those made during this one remain after it
    // ends.
    scheduler_.ForgetWakes();
    Time::Advance(deltaSeconds);
    Scene& scene = Scene::Current();
    TickModules(FramePhase::Input, deltaSeconds);
    scene.RunUpdate();
    scheduler_.RunDueCalls();
    scheduler_.RunRoutines();
    TickModules(FramePhase::Animate, deltaSeconds);
    TickModules(FramePhase::Late, deltaSeconds);
    scene.FlushDestroyed();
    inFrame_ = false;
}

void Engine::SendPause(bool paused) { Scene::Current().BroadcastPause(paused); }
void Engine::SendFocus(bool focused) { Scene::Current().BroadcastFocus(focused); }
void Engine::SendQuit() { Scene::Current().BroadcastQuit(); }

void Engine::Reset() {
    const std::vector<Entry> snapshot = modules_;
    // Modules are told first, while the scene's objects still exist.
    for (const Entry& e : snapshot) e.module->OnEngineReset();
    Scene::Current().Clear();
    scheduler_.Clear();
    Time::Reset();
}

}  // namespace eng
