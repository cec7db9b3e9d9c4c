#pragma once
// A clean world for the screen benchmarks, as the screen tests have it: SDL's events and
// picture decoders, the engine with the game's component types, the game's real content,
// an in-memory preference store, English strings, a seeded generator, the quiet game
// manager (no start-up sequence) and a root canvas named "Canvas" to put screens under.
// The world is forgotten again when it goes.
#include <memory>

#include "app/GameScene.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/manager/PQGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/CanvasGroup.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/setup/BuiltinComponents.h"
#include "progress/tables/StaticDataProcess.h"
#include "platform/setup/SdlBackends.h"

namespace benchworld {

// The whole game as the application starts it, in two halves around the opening of the
// preference store, which is the caller's (in memory or on disk). First the engine at a
// screen of that size with the game's content, component types and pointer input.
inline void PrepareGame(int width, int height) {
    eng::Screen::SetSize(width, height);
    eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
    eng::InstallSdlBackends();
    eng::RegisterBuiltinComponents();
    GameScene::RegisterGameComponents();
    eng::PointerDispatcher::Instance();
}

// Then English strings, a seeded generator and a returning player (no how-to-play panel
// over the first deal) who plays without sounds, and the scene with its start-up sequence.
inline void BuildGame() {
    eng::Localization::Instance().Initialize({"en"});
    eng::Random::Seed(20240601);
    StaticDataProcess::instance()._StaticJsonData.IsFirstOpen = false;
    PQGameConst::IsRadioOn = false;
    PQGameConst::IsVoice = false;
    PQGameManager::s_StartUpOnCreate = true;
    GameScene::Build();
}

class ScreenWorld {
public:
    ScreenWorld() {
        eng::Log::SetEcho(false);
        eng::SdlSystem::Start(true);
        GameScene::ResetWorld();
        eng::Screen::SetSize(1080, 2340);
        eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
        eng::InstallSdlBackends();
        eng::RegisterBuiltinComponents();
        GameScene::RegisterGameComponents();
        eng::PlayerPrefs::Store().OpenInMemory();
        eng::Localization::Instance().Initialize({"en"});
        eng::Random::Seed(20240601);
        PQGameManager::s_StartUpOnCreate = false;
        canvas_ = eng::GameObject::Create(PQGameDefine::Canvas);
        canvas_->AddComponent<eng::Canvas>();
        canvas_->AddComponent<eng::CanvasGroup>();
    }
    ~ScreenWorld() {
        GameScene::ResetWorld();
        PQGameManager::s_StartUpOnCreate = true;
    }
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    // A copy of a layout of the game's content, hidden until shown; null without one.
    static std::unique_ptr<eng::GameObject> Copy(const char* layout) {
        const eng::GameObject* original = eng::Resources::LoadTemplate(layout);
        if (!original) return nullptr;
        std::unique_ptr<eng::GameObject> copy = eng::InstantiateDetached(*original);
        copy->SetActive(false);
        return copy;
    }
    // Puts a copy under the canvas and answers its component of type T (null when the
    // copy is null or has none).
    template <class T>
    T* Adopt(std::unique_ptr<eng::GameObject> copy) {
        if (!copy) return nullptr;
        eng::GameObject* made = copy.get();
        canvas_->AdoptDetachedChild(std::move(copy));
        return made->GetComponent<T>();
    }
    template <class T>
    T* Load(const char* layout) {
        return Adopt<T>(Copy(layout));
    }
    static void Frame() { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }

private:
    eng::GameObject* canvas_ = nullptr;
};

}  // namespace benchworld
