#pragma once
// The game's way into the application: the application sets up the engine, then calls
// these in order. Until the game installs its own (Application::SetBootstrap), the
// placeholder scene runs.
namespace klondike {

class Application;

class GameBootstrap {
public:
    virtual ~GameBootstrap() = default;
    // Registers the game's component types: after the engine's own, before any layout
    // is loaded.
    virtual void RegisterComponents() {}
    // Builds the start scene. Content roots, component types, the preference store, the
    // screen size and the driver registry are ready; no frame has run yet.
    virtual void Start(Application& app) = 0;
    // After the quit hooks ran, before the preference store is closed (normal quit only).
    virtual void Shutdown() {}
};

}  // namespace klondike
