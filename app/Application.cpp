#include "app/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "ads/GoogleAdMobManager.h"
#include "app/CommandLine.h"
#include "app/PlaceholderScene.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Random.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/localization/LocaleSelector.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/PixmanTarget.h"
#include "platform/render/RetainedFrame.h"
#include "platform/render/SoftwareWindowPainter.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdsService.h"
#include "platform/services/SimulatedStoreService.h"
#include "platform/services/SimulatedServices.h"

namespace klondike {

const char* VersionString();

namespace {

constexpr eng::Color kClearColor{0, 0, 0, 1};

}  // namespace

Application::Application() : sceneRenderer_(std::make_unique<eng::SceneRenderer>()) { current_ = this; }

Application::~Application() {
    if (current_ == this) current_ = nullptr;
    // Scene objects and cached templates hold pictures and handle slots: free them while
    // SDL and the handle table still exist (static destruction order is not ours).
    eng::Engine::Instance().Reset();
    eng::Resources::ClearCache();
    eng::Services::Reset();
    eng::AudioSystem::Instance().UseSilent();
    DriverRegistry::Instance().RemoveCommand("ads");
    DriverRegistry::Instance().RemoveCommand("review");
    pump_.reset();
    windowPainter_.reset();  // its texture belongs to the window's renderer
    window_.reset();
    offscreen_.reset();
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

void Application::SetBootstrap(std::unique_ptr<GameBootstrap> bootstrap) { bootstrap_ = std::move(bootstrap); }

int Application::Run(int argc, const char* const* argv) {
    try {
        return RunChecked(argc, argv);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Fatal: ") + e.what());
    } catch (...) {
        eng::Log::Error("Fatal: an unknown exception");
    }
    return 1;
}

int Application::RunChecked(int argc, const char* const* argv) {
    CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    options_ = std::move(*parsed.options);
    if (!SetUp()) return 1;
    if (!options_.headless && !OpenWindow()) return 1;
    SetUpScreen();
    if (!bootstrap_) bootstrap_ = std::make_unique<PlaceholderBootstrap>();
    bootstrap_->RegisterComponents();
    bootstrap_->Start(*this);
    lastFrame_ = std::chrono::steady_clock::now();
    const bool commands = options_.headless || !options_.script.empty();
    return commands ? RunCommands() : RunWindow();
}

bool Application::SetUp() {
    eng::Log::Info(std::string("Klondike ") + VersionString() + (options_.headless ? ", headless" : ""));
    // The silent device under the driver: sources still play and stop by clip length.
    if (options_.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 systems = options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        eng::Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SetUpContent();
    eng::ComponentRegistry::RegisterBuiltins();
    eng::PointerDispatcher::Instance();  // joins the frame loop's input phase
    eng::FontLibrary::Instance().SetPreferredFont(options_.font);
    eng::FontLibrary::Instance().SetLocale(options_.locale);
    return SetUpDevice() && SetUpServices();
}

bool Application::SetUpDevice() {
    eng::Application::SetDataDir(options_.dataDir);
    const std::filesystem::path dataDir = eng::Application::persistentDataPath();
    if (!eng::PlayerPrefs::Open(dataDir)) {
        eng::Log::Error("The preference store in \"" + dataDir.string() + "\" cannot be used; this run saves nothing");
    }
    if (options_.seed) {
        eng::Random::Seed(*options_.seed);
    } else {
        eng::Log::Info("Random seed " + std::to_string(eng::Random::SeedFromEntropy()));
    }
    // Under the driver the local clock runs with the frames; in the window, in real time.
    return eng::LocalClock::Configure(options_.clock, options_.headless);
}

bool Application::SetUpServices() {
    eng::Localization::Instance().Initialize(eng::LocaleSelector::PreferredLocales(LocaleOverride()));
    eng::SimulatedServicesSetup setup;
    setup.dataFolder = eng::Application::persistentDataPath().string();
    setup.adsSpec = options_.ads.value_or("");
    setup.adsSeed = options_.seed;
    setup.automationDriver = options_.headless;
    std::string error;
    const bool emptyAds = options_.ads && setup.adsSpec.find_first_not_of(" \t") == std::string::npos;
    if (emptyAds) error = "the value is empty";
    if (emptyAds || !eng::InstallSimulatedServices(setup, error)) {
        // A bad advertising set-up costs the adverts, not the game.
        eng::Log::Error("--ads: " + error + "; the game runs without adverts");
        GoogleAdMobManager::SetAdvertsDisabled(true);
        setup.adsSpec.clear();
        if (!eng::InstallSimulatedServices(setup, error)) return false;
    }
    DriverRegistry::Instance().SetCommand(
        "ads", [](std::string_view arguments, nlohmann::ordered_json& answer, DriverCommandContext&) {
            eng::SimulatedAdsService* ads = eng::Services::SimulatedAds();
            if (!ads) {
                answer["ok"] = false;
                answer["error"] = "no simulated advertising network";
                return;
            }
            const nlohmann::json result = ads->HandleDriverCommand(arguments);
            for (const auto& [key, value] : result.items()) answer[key] = value;
        });
    DriverRegistry::Instance().SetCommand(
        "review", [](std::string_view arguments, nlohmann::ordered_json& answer, DriverCommandContext&) {
            eng::SimulatedStoreService* store = eng::Services::SimulatedStore();
            if (!store) {
                answer["ok"] = false;
                answer["error"] = "no simulated store";
                return;
            }
            const nlohmann::json result = store->HandleDriverCommand(arguments);
            for (const auto& [key, value] : result.items()) answer[key] = value;
        });
    return true;
}

void Application::SetUpContent() {
    std::vector<std::filesystem::path> roots;
    for (const auto& dir : options_.contentDirs) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            eng::Log::Warning("The content folder \"" + dir.string() + "\" does not exist");
        }
        roots.push_back(dir);
    }
    roots.push_back(eng::Resources::DefaultRoot());
    eng::Resources::SetRoots(std::move(roots));
}

void Application::SetUpScreen() {
    if (window_) {
        SyncScreenToWindow();
        return;
    }
    eng::Screen::SetSize(options_.width, options_.height);
    offscreen_ = std::make_unique<eng::PixmanTarget>(options_.width, options_.height);
    offscreenFrame_ = std::make_unique<eng::RetainedFrame>();
}

bool Application::OpenWindow() {
    window_ = std::make_unique<eng::SdlWindow>();
    const int width = options_.sizeGiven ? options_.width : 0;
    const int height = options_.sizeGiven ? options_.height : 0;
    if (!window_->Open("Klondike", width, height)) return false;
    pump_ = std::make_unique<eng::SdlEventPump>(*window_);
    if (window_->isSoftware()) windowPainter_ = std::make_unique<eng::SoftwareWindowPainter>(window_->context().renderer());
    SetWindowIcon();
    eng::AudioSystem::Instance().UseMixer();
    eng::Device::OpenVibrator();
    return true;
}

void Application::SetWindowIcon() {
    for (const char* path : {"Img/icon", "Img/window_icon"}) {
        if (!eng::Resources::Find(path, {".png"})) continue;
        if (eng::TexturePtr icon = eng::Resources::LoadTexture(path); icon && !icon->isPlaceholder()) {
            window_->SetIcon(icon->surface());
            return;
        }
    }
}

void Application::SyncScreenToWindow() {
    const int w = window_->drawableWidth();
    const int h = window_->drawableHeight();
    if (w > 0 && h > 0 && (w != eng::Screen::width() || h != eng::Screen::height())) eng::Screen::SetSize(w, h);
}

int Application::RunWindow() {
    while (!closed()) RunFrame();
    Quit();
    return 0;
}

int Application::RunCommands() {
    Driver driver(*this);
    Driver::Outcome outcome;
    if (options_.script.empty()) {
        outcome = driver.Run(std::cin, std::cout);
    } else {
        std::ifstream script(options_.script);
        if (!script) {
            eng::Log::Error("The script \"" + options_.script.string() + "\" cannot be read");
            return 1;
        }
        outcome = driver.Run(script, std::cout);
    }
    if (outcome == Driver::Outcome::Kill) {
        // As if the process were killed: nothing more runs and nothing is saved.
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(3);
    }
    Quit();
    return 0;
}

void Application::RunFrame() {
    eng::PointerDispatcher& dispatcher = eng::PointerDispatcher::Instance();
    if (dispatcher.multiTouch() != eng::Device::multiTouchEnabled()) dispatcher.SetMultiTouch(eng::Device::multiTouchEnabled());
    if (window_) {
        WindowFrame();
    } else {
        eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
}

void Application::WindowFrame() {
    const auto start = std::chrono::steady_clock::now();
    const float elapsed = std::chrono::duration<float>(start - lastFrame_).count();
    lastFrame_ = start;
    const eng::SdlEventPump::Result events = pump_->Pump();
    if (events.quit) closed_ = true;
    if (events.resized) SyncScreenToWindow();
    // Without focus the game stands still unless it asked to run in the background; a
    // script always runs its frames.
    const bool standStill = !pump_->focused() && !eng::Application::runInBackground() && options_.script.empty();
    if (!standStill) eng::Engine::Instance().Frame(std::clamp(elapsed, 0.0f, kLongestFrame));
    const Uint32 flags = SDL_GetWindowFlags(window_->window());
    if (!(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) DrawWindow(events.redraw);
    // The rest of the frame's time is given back (60 frames a second unless the game
    // asks for another rate; a rate of -1 runs as fast as it can).
    const int rate = eng::Application::targetFrameRate();
    const double frameSeconds = rate > 0 ? 1.0 / rate : 0.0;
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(frameSeconds)));
}

void Application::DrawWindow(bool force) {
    eng::SdlRenderContext& context = window_->context();
    if (!force && !sceneRenderer_->NeedsDraw(context)) return;
    PaintWindow();
    window_->Present();
}

// Puts the frame on the window's renderer, through the kept frame when the renderer
// draws in software, else drawn afresh (the back buffer is undefined after a present).
void Application::PaintWindow() {
    eng::SdlRenderContext& context = window_->context();
    if (windowPainter_) {
        if (windowPainter_->Paint(*sceneRenderer_, context.width(), context.height(), kClearColor)) return;
        windowPainter_.reset();  // no kept frame of that size: draw through SDL from now on
    }
    context.BeginFrame(kClearColor);
    sceneRenderer_->Draw(context);
}

bool Application::Screenshot(const std::string& file, int& width, int& height, std::string& error) {
    eng::FrameContext* context = window_ ? static_cast<eng::FrameContext*>(&window_->context())
                                         : offscreen_ && offscreen_->ok() ? &offscreen_->context() : nullptr;
    if (!context) {
        error = "nothing to draw on";
        return false;
    }
    if (window_) {
        // What the window shows: its back buffer is undefined after a present, so the
        // frame is put on it again first.
        PaintWindow();
    } else if (sceneRenderer_->NeedsDraw(*context)) {
        // The off-screen target keeps the last screenshot's frame: only what changed since is drawn.
        offscreenFrame_->PaintScene(*sceneRenderer_, *context, kClearColor);
    }
    width = context->width();
    height = context->height();
    const bool saved = context->SavePng(file, error);
    if (window_) window_->Present();
    return saved;
}

std::optional<std::string> Application::LocaleOverride() const {
    if (options_.locale.empty()) return std::nullopt;
    return options_.locale;
}

bool Application::closed() const { return closed_ || eng::Application::quitRequested(); }

std::string Application::locale() const {
    if (const eng::Locale* selected = eng::Localization::Instance().selectedLocale()) return selected->code;
    const std::vector<std::string> preferred = eng::LocaleSelector::PreferredLocales(LocaleOverride());
    return preferred.empty() ? eng::Localization::kEnglish : preferred.front();
}

void Application::Quit() {
    if (quitDone_) return;
    quitDone_ = true;
    eng::Engine::Instance().SendQuit();
    if (bootstrap_) bootstrap_->Shutdown();
    eng::PlayerPrefs::Close();
}

}  // namespace klondike
