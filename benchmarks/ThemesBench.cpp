// What the themes tab costs on the headless engine at 1080x2340, with the game's real
// content and card pictures:
//   ThemePanelShow  every show after the first: all four selectors refresh their markers
//                   and their part of the preview stage (random faces drawn afresh), and
//                   the open tab's selector comes up.
// The budget is 1 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "app/GameScene.h"
#include "game/defines/PQGameDefine.h"
#include "game/manager/PQGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Random.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/setup/BuiltinComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "progress/settings/PQSettingManager.h"
#include "progress/skins/PQCardSkinManager.h"
#include "screens/themes/PQMainThemePanel.h"

namespace {

void BM_ThemePanelShow(benchmark::State& state) {
    eng::Log::SetEcho(false);
    SDL_Init(SDL_INIT_EVENTS);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    GameScene::ResetWorld();
    eng::Screen::SetSize(1080, 2340);
    eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
    eng::RegisterBuiltinComponents();
    GameScene::RegisterGameComponents();
    eng::PlayerPrefs::Store().OpenInMemory();
    eng::Localization::Instance().Initialize({"en"});
    eng::Random::Seed(20240601);
    PQGameManager::s_StartUpOnCreate = false;
    PQSettingManager::instance().OnInit();
    PQCardSkinManager::instance()->OnLoad();
    eng::GameObject* canvas = eng::GameObject::Create(PQGameDefine::Canvas);
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasGroup>();

    const eng::GameObject* original = eng::Resources::LoadTemplate("Prefabs/UI/PQMainThemePanel");
    if (!original) {
        state.SkipWithError("no theme layout");
        return;
    }
    std::unique_ptr<eng::GameObject> copy = eng::InstantiateDetached(*original);
    copy->SetActive(false);
    eng::GameObject* made = copy.get();
    canvas->AdoptDetachedChild(std::move(copy));
    auto* panel = made->GetComponent<PQMainThemePanel>();
    panel->Show();  // the first show binds every selector
    for (auto _ : state) {
        state.PauseTiming();
        panel->Hide();
        state.ResumeTiming();
        panel->Show();
    }
    if (!panel->m_PQThemeCardBackPanel || panel->m_PQThemeCardBackPanel->ItemButtons().size() != 9) {
        state.SkipWithError("the selectors were not bound");
    }
    GameScene::ResetWorld();
    PQGameManager::s_StartUpOnCreate = true;
}
BENCHMARK(BM_ThemePanelShow)->Unit(benchmark::kMicrosecond);

}  // namespace
