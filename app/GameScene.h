#pragma once
// The game's start-up: the component types its layouts name, and the game scene.
//
// The scene is a root canvas named "Canvas" (with the canvas group that blocks the
// pointer during a drag) holding the UI root with the panel manager, and the loading
// screen over it; beside it the game manager, whose creation runs the start-up sequence
// that opens the root panel "PQUIPanel" after 4 s. The application installs it with
// Application::SetBootstrap(std::make_unique<GameScene>()).
#include "app/GameBootstrap.h"

namespace eng {
class GameObject;
}

class GameScene : public klondike::GameBootstrap {
public:
    static constexpr const char* kUIRootName = "UIRoot";

    // Every component type the game's layouts name, and the advertising services plugged
    // into the card core. Safe to call more than once.
    static void RegisterGameComponents();
    // Builds the scene described above; returns the root canvas object.
    static eng::GameObject* Build();
    // The automation driver's view of the game: the board targets and the "gameState",
    // "board", "player", "panels", "flags" and "data" fields of its state answer.
    static void RegisterDriverHooks();
    // Forgets the whole game at once: the scene, pending input, the bus, every data
    // holder and the flags, as at a fresh start (tests and benchmarks between runs).
    static void ResetWorld();

    void RegisterComponents() override;
    void Start(klondike::Application& app) override;
};
