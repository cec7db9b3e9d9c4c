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

#include <memory>

#include "benchmarks/ScreenWorld.h"
#include "platform/resources/Resources.h"
#include "progress/levels/PQLevelGameManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "screens/travel/PQMainTravelPanel.h"

namespace {

constexpr const char* kLayout = "Prefabs/UI/PQMainTravelPanel";

// The benchmark world with the level table read and a player in the middle of the map.
class MapWorld : public benchworld::ScreenWorld {
public:
    MapWorld() {
        PQLevelGameManager::instance()->OnInit();
        PQLocalDataManager::instance().SetPQGameLevel(41);
    }
    // Adopts a copy of the map's layout and shows it: the map is made and shown here.
    PQMainTravelPanel* Show(std::unique_ptr<eng::GameObject> copy) {
        PQMainTravelPanel* map = Adopt<PQMainTravelPanel>(std::move(copy));
        if (map) map->Show();
        return map;
    }
};

void BM_TravelMapCreate(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    MapWorld world;
    eng::Resources::LoadTemplate(kLayout);  // the warm case starts with the layout cached
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) eng::Resources::ClearCache();
        state.ResumeTiming();
        PQMainTravelPanel* map = world.Show(MapWorld::Copy(kLayout));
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
    PQMainTravelPanel* map = world.Show(MapWorld::Copy(kLayout));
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
