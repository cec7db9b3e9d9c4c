/*
 * Keeps the handle from Start so a later call can release it.
 */
#include "framework/core/LoadScene.h"

void LoadScene::Start() { op = eng::SceneLoader::LoadAsync(kGameSceneIndex); }

void LoadScene::AllowSceneActivation() {
    if (op) op->SetAllowSceneActivation(true);
}
