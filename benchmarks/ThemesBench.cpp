// What the themes tab costs on the headless engine at 1080x2340, with the game's real
// content and card pictures:
//   ThemePanelShow  every show after the first: all four selectors refresh their markers
//                   and their part of the preview stage (random faces drawn afresh), and
//                   the open tab's selector comes up.
// The budget is 1 ms.
#include <benchmark/benchmark.h>

#include "benchmarks/ScreenWorld.h"
#include "progress/settings/PQSettingManager.h"
#include "progress/skins/PQCardSkinManager.h"
#include "screens/themes/PQMainThemePanel.h"

namespace {

void BM_ThemePanelShow(benchmark::State& state) {
    benchworld::ScreenWorld world;
    PQSettingManager::instance().OnInit();
    PQCardSkinManager::instance()->OnLoad();
    auto* panel = world.Load<PQMainThemePanel>("Prefabs/UI/PQMainThemePanel");
    if (!panel) {
        state.SkipWithError("no theme layout");
        return;
    }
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
}
BENCHMARK(BM_ThemePanelShow)->Unit(benchmark::kMicrosecond);

}  // namespace
