// What the travel map costs on the headless engine at 1080x2340, with the game's real
// content and level table:
//   TravelMapCreate/warm  making the map (16 groups from the pools, 96 cells styled, the
//                         viewport fitted and scrolled) with its templates and pictures
//                         already cached, as when the menu is rebuilt;
//   TravelMapCreate/cold  the same from an empty resource cache: the templates are read
//                         and the pictures decoded too, as at the first start;
//   TravelMapShow         every later show: all cells restyled, a new pin sequence, the
//                         current level scrolled into view.
// The budgets are 20 ms for the first creation and 1 ms for a later show.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "app/GameScene.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/manager/PQGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/CanvasGroup.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/setup/BuiltinComponents.h"
#include "progress/levels/PQLevelGameManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "screens/travel/PQMainTravelPanel.h"

namespace {

constexpr const char* kLayout = "Prefabs/UI/PQMainTravelPanel";

// A canvas in a clean world with the game's content, an in-memory preference store and
// the level table read, and a player in the middle of the map.
class MapWorld {
public:
    MapWorld() {
        eng::Log::SetEcho(false);
        if (!started_) {
            started_ = true;
            SDL_Init(SDL_INIT_EVENTS);
            IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        }
        GameScene::ResetWorld();
        eng::Screen::SetSize(1080, 2340);
        eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
        eng::RegisterBuiltinComponents();
        GameScene::RegisterGameComponents();
        eng::PlayerPrefs::Store().OpenInMemory();
        eng::Localization::Instance().Initialize({"en"});
        eng::Random::Seed(20240601);
        PQGameManager::s_StartUpOnCreate = false;
        PQLevelGameManager::instance()->OnInit();
        PQLocalDataManager::instance().SetPQGameLevel(41);
        canvas_ = eng::GameObject::Create(PQGameDefine::Canvas);
        canvas_->AddComponent<eng::Canvas>();
        canvas_->AddComponent<eng::CanvasGroup>();
    }
    ~MapWorld() {
        GameScene::ResetWorld();
        PQGameManager::s_StartUpOnCreate = true;
    }
    MapWorld(const MapWorld&) = delete;
    MapWorld& operator=(const MapWorld&) = delete;

    // A copy of the map's layout under the canvas, hidden until shown.
    static std::unique_ptr<eng::GameObject> Copy() {
        const eng::GameObject* original = eng::Resources::LoadTemplate(kLayout);
        if (!original) return nullptr;
        std::unique_ptr<eng::GameObject> copy = eng::InstantiateDetached(*original);
        copy->SetActive(false);
        return copy;
    }
    // Adopts the copy and shows it: the map is made and shown in this call.
    PQMainTravelPanel* Show(std::unique_ptr<eng::GameObject> copy) {
        eng::GameObject* made = copy.get();
        canvas_->AdoptDetachedChild(std::move(copy));
        auto* map = made->GetComponent<PQMainTravelPanel>();
        map->Show();
        return map;
    }
    static void Frame() { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }

private:
    static inline bool started_ = false;
    eng::GameObject* canvas_ = nullptr;
};

void BM_TravelMapCreate(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    MapWorld world;
    eng::Resources::LoadTemplate(kLayout);  // the warm case starts with the layout cached
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) eng::Resources::ClearCache();
        state.ResumeTiming();
        PQMainTravelPanel* map = world.Show(MapWorld::Copy());
        benchmark::DoNotOptimize(map);
        state.PauseTiming();
        if (!map || map->m_CellGroupList.size() != 16) state.SkipWithError("the map was not built");
        eng::Destroy(map ? map->gameObject() : nullptr);
        MapWorld::Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TravelMapCreate)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TravelMapShow(benchmark::State& state) {
    MapWorld world;
    PQMainTravelPanel* map = world.Show(MapWorld::Copy());
    if (!map) {
        state.SkipWithError("no map layout");
        return;
    }
    int level = 1;
    for (auto _ : state) {
        state.PauseTiming();
        map->Hide();
        level = level % PQLocalDataManager::kLastLevel + 1;
        PQLocalDataManager::instance().SetPQGameLevel(level);
        state.ResumeTiming();
        map->Show();
    }
}
BENCHMARK(BM_TravelMapShow)->Unit(benchmark::kMicrosecond);

}  // namespace
