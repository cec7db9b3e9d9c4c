#pragma once
// The first scene's loader: when it starts it begins loading the game scene (build
// index 1) with activation held back; AllowSceneActivation lets that load complete.
// Main thread only.
#include "platform/resources/SceneLoader.h"
#include "platform/scene/Component.h"

class LoadScene : public eng::ComponentOf<LoadScene> {
public:
    static constexpr const char* kTypeName = "LoadScene";
    static constexpr int kGameSceneIndex = 1;

    LoadScene() = default;
    // A copy starts a load of its own; it never shares the handle.
    LoadScene(const LoadScene& other) : eng::ComponentOf<LoadScene>(other) {}
    LoadScene& operator=(const LoadScene&) = delete;

    // Lets the held load finish; nothing before the load has begun.
    void AllowSceneActivation();

    void Start() override;

    // The held load (null before Start, or when no scene has index 1).
    eng::SceneLoadOperationPtr op;
};
