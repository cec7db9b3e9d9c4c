#pragma once
// The application shell: reads the command line, sets up the engine (content roots,
// component types, preference store, screen, fonts), lets the game build its start scene
// and runs the loop:
//   window    real clock (frame time clamped), paced to the target frame rate while
//             something moves and asleep until the next input or due call when idle,
//             drawing only when something changed; --script drives it with driver commands;
//   headless  the automation driver on standard input or --script, on a virtual clock
//             that advances only by commands, in fixed frames of 1/60 s, drawing into
//             an off-screen surface when a screenshot asks for the frame.
// Exit status: 0 after a quit or the end of the commands, 3 after `kill`, 1 on a fatal
// error (bad command line, no window, unreadable script). Main thread only.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/FreedMemory.h"
#include "app/GameBootstrap.h"
#include "app/IdlePacer.h"
#include "platform/prefs/DataFolderLock.h"

namespace eng {
class PixmanTarget;
class RetainedFrame;
class SoftwareWindowPainter;
class SceneRenderer;
class SdlEventPump;
class SdlWindow;
}  // namespace eng

namespace klondike {

class Application final : private DriverHost {
public:
    static constexpr float kLongestFrame = 0.1f;  // a stalled window frame counts as this much

    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Installs the game's start-up; without one the placeholder scene is shown.
    void SetBootstrap(std::unique_ptr<GameBootstrap> bootstrap);
    int Run(int argc, const char* const* argv);

    const AppOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    // The running application, or null.
    static Application* Current() { return current_; }

private:
    int RunChecked(int argc, const char* const* argv);
    bool SetUp();
    bool SetUpDevice();
    bool LockDataFolder(const std::filesystem::path& dataDir);
    bool SetUpServices();
    void SetUpContent();
    void SetUpScreen();
    bool OpenWindow();
    int RunWindow();
    int RunCommands();
    void WindowFrame();
    bool DrawWindow(bool force);
    void PaceWindow(std::chrono::steady_clock::time_point start, bool input, bool drew, bool standStill);
    bool PaintWindow(bool whole);
    void SyncScreenToWindow();
    void HandleWindowKeys();
    void DrawAccelerated();
    bool WindowScreenshot(const std::string& file, int& width, int& height, std::string& error);
    void RescalePicturesForWindow(int width);
    void SetWindowIcon();
    std::optional<std::string> LocaleOverride() const;

    // DriverHost
    void RunFrame() override;
    void RunFrameBy(std::chrono::steady_clock::time_point deadline) override;
    bool realClock() const override { return !options_.headless; }
    bool closed() const override;
    bool Screenshot(const std::string& file, int& width, int& height, std::string& error) override;
    void Quit() override;
    std::string locale() const override;
    bool ResizeWindow(int width, int height, std::string& error) override;
    void WindowSize(int& width, int& height, int& screenWidth, int& screenHeight) const override;

    static inline Application* current_ = nullptr;

    AppOptions options_;
    eng::DataFolderLock dataLock_;  // held for the whole run
    std::unique_ptr<GameBootstrap> bootstrap_;
    std::unique_ptr<eng::SceneRenderer> sceneRenderer_;
    std::unique_ptr<eng::PixmanTarget> offscreen_;
    std::unique_ptr<eng::RetainedFrame> offscreenFrame_;  // what the off-screen target shows
    std::unique_ptr<eng::SoftwareWindowPainter> windowPainter_;  // a window without a GPU
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::SdlEventPump> pump_;
    std::chrono::steady_clock::time_point lastFrame_;
    IdlePacer pacer_;
    FreedMemory freedMemory_;
    float idleSlept_ = 0;  // seconds the loop slept waiting for input before this frame
    std::optional<std::chrono::steady_clock::time_point> wakeBy_;  // the driver's wait ends then
    bool closed_ = false;
    bool quitDone_ = false;
    bool sdlStarted_ = false;
};

}  // namespace klondike
