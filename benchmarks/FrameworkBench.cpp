// Timers and panels: the cost of starting a pooled timer once the pool is warm (and that
// it allocates nothing), and of panel commands going round the one-per-frame queue.
#include <benchmark/benchmark.h>

#include <any>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>

#include "framework/resources/ResMgr.h"
#include "framework/timers/TimerSystem.h"
#include "framework/ui/FUIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "benchmarks/AllocationCount.h"

// Counts every allocation of the benchmark binary, so a benchmark can say how many of
// them happen inside the code it measures.
namespace {
std::atomic<long long> g_allocations{0};
}

long long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

// The compiler cannot see that these frees pair with the malloc above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

void Frame() { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }

void BM_TimerStartWarmPool(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::Engine::Instance().Reset();
    int fired = 0;
    const Framework::TimerObject::Callback callback = [&fired](std::any) { ++fired; };
    // Warm the pool, the stop-handler buffers and the engine's list of delayed calls.
    for (int i = 0; i < 256; ++i) Framework::TimerSystem::Start(callback, false, 1, 0, 0, {})->Stop(false);
    Frame();

    long long allocationsInStart = 0;
    long long allocationsInCycle = 0;
    long long starts = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        eng::Handle<Framework::TimerObject> timer = Framework::TimerSystem::Start(callback, false, 1, 0, 0, {});
        allocationsInStart += g_allocations.load(std::memory_order_relaxed) - before;
        timer->Stop(false);  // back to the pool
        allocationsInCycle += g_allocations.load(std::memory_order_relaxed) - before;
        ++starts;
        if ((starts & 63) == 0) Frame();  // lets the engine sweep its cancelled calls
    }
    state.counters["allocs/start"] = benchmark::Counter(static_cast<double>(allocationsInStart) / starts);
    state.counters["allocs/start+stop"] = benchmark::Counter(static_cast<double>(allocationsInCycle) / starts);
    benchmark::DoNotOptimize(fired);
    eng::Engine::Instance().Reset();
}
BENCHMARK(BM_TimerStartWarmPool);

void BM_TimerOneShotFires(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::Engine::Instance().Reset();
    int fired = 0;
    const Framework::TimerObject::Callback callback = [&fired](std::any) { ++fired; };
    Framework::TimerSystem::Start(callback, false, 0, 0, 0, {});
    Frame();
    for (auto _ : state) {
        Framework::TimerSystem::Start(callback, false, 0, 0, 0, {});
        Frame();  // fires and goes back to the pool
    }
    if (fired != static_cast<int>(state.iterations()) + 1) state.SkipWithError("a timer did not fire");
    eng::Engine::Instance().Reset();
}
BENCHMARK(BM_TimerOneShotFires);

// A panel, its table and its layout in a content folder of their own.
class BenchPanel : public eng::ComponentOf<BenchPanel, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "BenchPanel";
};

struct QuietListener : ILoadUIListener {
    void FiniSh(Framework::BaseUI*) override { ++told; }
    void Failure(const std::string&) override {}
    long long told = 0;
};

struct PanelScene {
    PanelScene() {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        eng::ComponentRegistry::Register<BenchPanel>();
        root = std::filesystem::temp_directory_path() / ("klondike-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Config");
        std::filesystem::create_directories(root / "Prefabs/UI");
        std::ofstream(root / "Config/config.json") << R"([{"ConfigPath":"Config/res_ui"}])";
        std::ofstream(root / "Config/res_ui.json") << R"([{"Name":"BenchPanel","Path":"Prefabs/UI/BenchPanel"}])";
        std::ofstream(root / "Prefabs/UI/BenchPanel.json")
            << R"({"name":"BenchPanel","components":[{"type":"BenchPanel"}],"children":[{"name":"A"},{"name":"B"}]})";
        eng::Resources::SetRoots({root});
        eng::GameObject::Create("Main")->AddComponent<Framework::ResMgr>();
        ui = eng::GameObject::Create("UIRoot")->AddComponent<Framework::FUIManager>();
    }
    ~PanelScene() {
        eng::Engine::Instance().Reset();
        eng::Resources::SetRoots({});
        std::filesystem::remove_all(root);
    }
    void Show() { ui->ShowUI("BenchPanel", Framework::PanelType::Of<BenchPanel>(), &listener); }
    void ShowUntilRegistered() {
        Show();
        for (int i = 0; i < 10 && !ui->GetBaseUI("BenchPanel"); ++i) Frame();
        Frame();
    }

    std::filesystem::path root;
    Framework::FUIManager* ui = nullptr;
    QuietListener listener;
};

// Show and hide of a registered panel: two commands, two frames.
void BM_PanelShowHideRoundTrip(benchmark::State& state) {
    PanelScene scene;
    scene.ShowUntilRegistered();
    for (auto _ : state) {
        scene.Show();
        Frame();
        scene.ui->HideUI("BenchPanel");
        Frame();
    }
    if (scene.listener.told < static_cast<long long>(state.iterations())) state.SkipWithError("a show went missing");
}
BENCHMARK(BM_PanelShowHideRoundTrip)->Unit(benchmark::kMicrosecond);

// Destroy, then show again from the cached template: three commands' worth of frames.
void BM_PanelDestroyAndRemake(benchmark::State& state) {
    PanelScene scene;
    scene.ShowUntilRegistered();
    for (auto _ : state) {
        scene.ui->DestroyUI("BenchPanel");
        Frame();
        scene.Show();
        Frame();  // made at once from the cached template
        Frame();  // shown
    }
    if (!scene.ui->GetBaseUI("BenchPanel")) state.SkipWithError("the panel was not made again");
}
BENCHMARK(BM_PanelDestroyAndRemake)->Unit(benchmark::kMicrosecond);

}  // namespace
