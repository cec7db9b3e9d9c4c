#include "app/Application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "ads/GoogleAdMobManager.h"
#include "app/CommandLine.h"
#include "app/PlaceholderScene.h"
#include "app/WindowPrefs.h"
#include "framework/core/Core.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/device/InputQueue.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Random.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/localization/LocaleSelector.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/PixmanTarget.h"
#include "platform/render/RetainedFrame.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/tween/TweenManager.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlLoopWaker.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareWindowPainter.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdsService.h"
#include "platform/services/SimulatedStoreService.h"
#include "platform/services/SimulatedServices.h"
#include "platform/setup/BuiltinComponents.h"
#include "platform/setup/SdlBackends.h"
#include "platform/ui/Image.h"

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
    // The scene's worker threads have been joined with their objects: nothing invokes now.
    eng::Resources::ClearCache();
    eng::Services::Reset();
    eng::AudioSystem::Instance().UseSilent();
    DriverRegistry::Instance().RemoveCommand("ads");
    DriverRegistry::Instance().RemoveCommand("review");
    eng::SdlLoopWaker::Uninstall();
    pump_.reset();
    windowPainter_.reset();  // its texture belongs to the window's renderer
    window_.reset();
    offscreen_.reset();
    if (sdlStarted_) eng::SdlSystem::Stop();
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
    if (!eng::SdlSystem::Start(options_.headless)) return false;
    sdlStarted_ = true;
    SetUpContent();
    eng::InstallSdlBackends();
    eng::RegisterBuiltinComponents();
    eng::PointerDispatcher::Instance();  // joins the frame loop's input phase
    eng::FontLibrary::Instance().SetPreferredFont(options_.font);
    eng::FontLibrary::Instance().SetLocale(options_.locale);
    return SetUpDevice() && SetUpServices();
}

bool Application::SetUpDevice() {
    eng::Application::SetDataDir(options_.dataDir);
    const std::filesystem::path dataDir = eng::Application::persistentDataPath();
    if (!LockDataFolder(dataDir)) return false;
    // A busy store says so itself and is opened at a later save.
    if (!eng::PlayerPrefs::Open(dataDir) && !eng::PlayerPrefs::Store().IsOpenPending()) {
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

// A second game on one data folder would overwrite the first one's wins: it says so
// and does not start (in the window with a small message first).
bool Application::LockDataFolder(const std::filesystem::path& dataDir) {
    std::string holder, problem;
    switch (dataLock_.Acquire(dataDir, holder, problem)) {
        case eng::DataFolderLock::Outcome::Acquired:
            return true;
        case eng::DataFolderLock::Outcome::Failed:
            eng::Log::Warning(problem + "; a second game on this data folder would not be stopped");
            return true;
        case eng::DataFolderLock::Outcome::HeldElsewhere:
            break;
    }
    const std::string message = "Another Klondike game is already running on the data folder \"" + dataDir.string() +
                                "\"" + (holder.empty() ? "" : " (" + holder + ")") +
                                ". Close it first; this one quits so that neither loses progress.";
    eng::Log::Error(message);
    const bool commands = options_.headless || !options_.script.empty();
    if (commands) {
        std::fprintf(stderr, "%s\n", message.c_str());
    } else {
        eng::SdlSystem::ShowMessage("Klondike", message);
    }
    return false;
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
    eng::Log::Info("Content from \"" + roots.back().string() + "\"");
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
    // --size wins over the size the window had when it was last closed; a kept size
    // from a larger screen than any now attached is fitted to the desktop afresh.
    eng::SdlWindow::Placement placement = WindowPrefs::Load();
    if (placement.width > 0 && !eng::SdlWindow::FitsSomeDisplay(placement.width, placement.height)) placement = {};
    if (options_.sizeGiven) placement = {options_.width, options_.height, std::nullopt, std::nullopt, false};
    const char* environment = std::getenv("KLONDIKE_RENDERER");
    eng::DrawPathRequest fromEnvironment = eng::ParseDrawPathRequest(environment ? environment : "");
    if (!fromEnvironment.valid) {
        eng::Log::Warning(std::string("KLONDIKE_RENDERER=") + environment + " is not gpu, software or auto; ignored");
        fromEnvironment = {};
    }
    if (!window_->Open("Klondike", placement, eng::ParseDrawPathRequest(options_.renderer), fromEnvironment)) {
        return false;
    }
    pump_ = std::make_unique<eng::SdlEventPump>(*window_);
    eng::SdlLoopWaker::Install();
    if (window_->drawPath() == eng::WindowDrawPath::Software) {
        windowPainter_ = std::make_unique<eng::SoftwareWindowPainter>(window_->window());
    }
    SetWindowIcon();
    return true;
}

void Application::SetWindowIcon() {
    for (const char* path : {"Img/icon", "Img/window_icon"}) {
        if (!eng::Resources::Find(path, {".png"})) continue;
        if (eng::TexturePtr icon = eng::Resources::LoadTexture(path); icon && !icon->isPlaceholder()) {
            window_->SetIcon(eng::SurfaceOver(icon->pixels()).get());
            // The window system keeps its own copy: the store need not.
            icon.reset();
            eng::Resources::ReleaseUnusedTextures(path);
            return;
        }
    }
}

// The game's screen is the letterboxed part of the window.
void Application::SyncScreenToWindow() {
    const eng::WindowViewport view = window_->viewport();
    if (view.w > 0 && view.h > 0 && (view.w != eng::Screen::width() || view.h != eng::Screen::height())) {
        eng::Screen::SetSize(view.w, view.h);
    }
    if (view.w > 0) RescalePicturesForWindow(view.w);
}

// F11 works wherever the window does: it has no tap of its own to stand for.
void Application::HandleWindowKeys() {
    for (const eng::KeyChord& key : eng::InputQueue::keysDown()) {
        if (key == eng::NamedKey(eng::KeyCode::F11)) window_->SetFullscreen(!window_->fullscreen());
    }
}

bool Application::ResizeWindow(int width, int height, std::string& error) {
    if (!window_) {
        error = "there is no window (headless: the screen is --size)";
        return false;
    }
    window_->Resize(width, height);
    // The windowing system answers with a resize event within a few frames.
    for (int frame = 0; frame < 120 && !closed(); ++frame) {
        RunFrame();
        int w = 0, h = 0;
        window_->PointSize(w, h);
        if (w == width && h == height && eng::Screen::width() == window_->viewport().w) break;
    }
    return true;
}

void Application::WindowSize(int& width, int& height, int& screenWidth, int& screenHeight) const {
    width = window_ ? window_->drawableWidth() : eng::Screen::width();
    height = window_ ? window_->drawableHeight() : eng::Screen::height();
    screenWidth = eng::Screen::width();
    screenHeight = eng::Screen::height();
}

// Rescales all pictures for a new window scale: they are held at the size this window
// shows them, which a resize changes. The art has kArtPixelsPerUnit texels per layout
// unit and the canvas fits the layout's width to the window's.
void Application::RescalePicturesForWindow(int width) {
    const float screenPixelsPerUnit = static_cast<float>(width) / eng::Canvas::kReferenceWidth;
    eng::Resources::SetPictureScale(screenPixelsPerUnit / eng::Image::kArtPixelsPerUnit);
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
    if (events.resized) {
        SyncScreenToWindow();
        if (windowPainter_) windowPainter_->WindowResized();
    }
    // Without focus the game stands still unless it asked to run in the background; a
    // script always runs its frames.
    const bool standStill = !pump_->focused() && !eng::Application::runInBackground() && options_.script.empty();
    // A stall counts as kLongestFrame at most, but time the loop chose to sleep counts in
    // full: the game clock and the delayed calls it slept until must see it.
    const float longest = kLongestFrame + idleSlept_;
    idleSlept_ = 0;
    if (!standStill) eng::Engine::Instance().Frame(std::clamp(elapsed, 0.0f, longest));
    HandleWindowKeys();
    // The window is made hidden: its first frame is drawn before it is shown.
    bool drew = false;
    if (window_->isShown() || !window_->wasShown()) drew = DrawWindow(events.redraw);
    PaceWindow(start, events.events > 0, drew, standStill);
}

// Gives back the rest of the frame's time: 60 frames a second (unless the game asks for
// another rate; -1 runs as fast as it can) while something moves, else waits for input
// until the next delayed call is due (see IdlePacer).
void Application::PaceWindow(std::chrono::steady_clock::time_point start, bool input, bool drew, bool standStill) {
    const int rate = eng::Application::targetFrameRate();
    const double frameSeconds = rate > 0 ? 1.0 / rate : 0.0;
    FrameActivity activity;
    activity.input = input;
    activity.drew = drew;
    if (!standStill) {
        eng::Scheduler& scheduler = eng::Engine::Instance().scheduler();
        activity.tweens = eng::TweenManager::Instance().ActiveCount();
        activity.routines = scheduler.RoutineCount();
        activity.secondsToNextWake = scheduler.SecondsToNextWake();
    }
    const auto since = [&](double seconds) {
        return start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    };
    const std::optional<double> wait = pacer_.IdleWait(activity, frameSeconds);
    freedMemory_.AfterFrame(wait.has_value());
    if (!wait) {
        const auto seconds = [](std::chrono::steady_clock::time_point at) {
            return std::chrono::duration<double>(at.time_since_epoch()).count();
        };
        const double due = pacer_.FrameDue(seconds(start), seconds(std::chrono::steady_clock::now()), frameSeconds);
        std::this_thread::sleep_until(since(due - seconds(start)));
        return;
    }
    std::optional<std::chrono::steady_clock::time_point> until;
    if (*wait != IdlePacer::kUntilInput) until = since(*wait);
    if (wakeBy_ && (!until || *wakeBy_ < *until)) until = wakeBy_;
    const auto before = std::chrono::steady_clock::now();
    if (!until) {
        pump_->WaitForEvent(-1);
    } else if (*until > before) {
        // Rounded up: a wake a little early would only find nothing due yet.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - before);
        pump_->WaitForEvent(static_cast<int>(left.count()));
    }
    // Time without focus is not the game's: only a sleep of a running game counts.
    idleSlept_ = standStill ? 0.0f : std::chrono::duration<float>(std::chrono::steady_clock::now() - before).count();
}

void Application::RunFrameBy(std::chrono::steady_clock::time_point deadline) {
    wakeBy_ = deadline;
    RunFrame();
    wakeBy_.reset();
}

bool Application::DrawWindow(bool force) {
    const bool first = !window_->wasShown();
    if (!PaintWindow(force || first)) return false;
    if (!first) return true;
    // Shown with its first frame; a window just mapped has lost what was put on it
    // while hidden, so the frame goes on it once more.
    window_->Show();
    PaintWindow(true);
    // Opening the sound device can take a tenth of a second, and the vibrator looks for
    // devices: both wait until the window shows something, and what already plays (the
    // start-up music) goes on through the sound device.
    eng::AudioSystem::Instance().HandOver(eng::MixerAudioBackend::Open());
    eng::Device::OpenVibrator();
    return true;
}

// Puts the frame on the window when it changed (or always when `whole`): on the
// software path through the kept frame, by the changed rectangles; on the GPU drawn
// afresh and presented (the back buffer is undefined after a present). False when
// nothing new was put on the window.
bool Application::PaintWindow(bool whole) {
    const int width = window_->drawableWidth();
    const int height = window_->drawableHeight();
    const eng::WindowViewport view = window_->viewport();
    if (windowPainter_) {
        return windowPainter_->Paint(*sceneRenderer_, width, height, view, kClearColor, whole) && windowPainter_->changed();
    }
    eng::SdlRenderContext& context = window_->context();
    if (!whole && !sceneRenderer_->NeedsDraw(context)) return false;
    DrawAccelerated();
    window_->Present();
    return true;
}

void Application::DrawAccelerated() {
    eng::SdlRenderContext& context = window_->context();
    context.SetViewport(window_->viewport());
    context.BeginFrame(kClearColor);
    sceneRenderer_->Draw(context);
    context.FillBars();
}

bool Application::Screenshot(const std::string& file, int& width, int& height, std::string& error) {
    if (window_) return WindowScreenshot(file, width, height, error);
    if (!offscreen_ || !offscreen_->ok()) {
        error = "nothing to draw on";
        return false;
    }
    eng::FrameContext& context = offscreen_->context();
    // The off-screen target keeps the last screenshot's frame: only what changed since is drawn.
    if (sceneRenderer_->NeedsDraw(context)) offscreenFrame_->PaintScene(*sceneRenderer_, context, kClearColor);
    width = context.width();
    height = context.height();
    return context.SavePng(file, error);
}

// The window as the player sees it, bars included.
bool Application::WindowScreenshot(const std::string& file, int& width, int& height, std::string& error) {
    if (windowPainter_) {
        PaintWindow(false);
    } else {
        // The back buffer is undefined after a present: the frame is drawn on it again.
        DrawAccelerated();
    }
    width = window_->drawableWidth();
    height = window_->drawableHeight();
    const bool saved = window_->SavePng(file, error);
    if (!windowPainter_) window_->Present();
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
    if (window_ && window_->isOpen()) WindowPrefs::Save(window_->placement());
    eng::PlayerPrefs::Close();
}

}  // namespace klondike
