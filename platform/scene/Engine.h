#pragma once
// The frame loop. One frame, in order:
//   input modules (pointer dispatch) -> every active component's Update (creation order)
//   -> due delayed calls -> routines -> animation modules (tweens) -> late modules
//   -> deferred destruction.
// Rendering is the app's business after the frame (it draws only when something changed).
// Modules are engine services that live in the loop; they are not owned by the engine.
#include <vector>

#include "platform/scene/Scheduler.h"

namespace eng {

enum class FramePhase { Input, Animate, Late };

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void Tick(float deltaSeconds) = 0;
    // Engine::Reset was called: drop everything that belongs to the old scene.
    virtual void OnEngineReset() {}
};

class Engine {
public:
    static Engine& Instance();
    ~Engine();

    // Advances the clock by `deltaSeconds` and runs one frame.
    void Frame(float deltaSeconds);
    bool inFrame() const { return inFrame_; }

    void AddModule(FramePhase phase, EngineModule* module);
    void RemoveModule(EngineModule* module);

    Scheduler& scheduler() { return scheduler_; }

    // Application events, forwarded to every component.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();

    // Destroys every object, call and routine at once and restarts the clock; for tests
    // and shutdown. Modules stay registered and are told through OnEngineReset.
    void Reset();

private:
    Engine();
    void TickModules(FramePhase phase, float deltaSeconds);

    struct Entry {
        FramePhase phase;
        EngineModule* module;
    };
    std::vector<Entry> modules_;
    Scheduler scheduler_;
    bool inFrame_ = false;
};

}  // namespace eng
