#pragma once
// The automation driver: reads one command per line and answers each with exactly one
// line of JSON (AUTOMATION.md is the contract). Commands run the real frame loop through
// the host: under --headless every frame is 1/60 s of virtual time, in the window they
// are the window's real frames. Nothing a line says can crash the process: bad commands
// and unknown targets answer "ok": false with the reason. Main thread only.
#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DriverRegistry.h"
#include "platform/core/Math.h"
#include "platform/device/InputQueue.h"

namespace klondike {

// What the driver needs from the application that runs it.
class DriverHost {
public:
    virtual ~DriverHost() = default;
    // Runs one frame of the loop (input, update, tweens, drawing as the mode does it).
    virtual void RunFrame() = 0;
    // The same, but a loop that would sleep after the frame wakes by `deadline` at the
    // latest (the end of a `wait`).
    virtual void RunFrameBy(std::chrono::steady_clock::time_point /*deadline*/) { RunFrame(); }
    // True in the window: frames take wall time and `wait` waits it.
    virtual bool realClock() const = 0;
    // The window was closed: stop running commands.
    virtual bool closed() const = 0;
    // Draws the current frame and writes it as a PNG.
    virtual bool Screenshot(const std::string& file, int& width, int& height, std::string& error) = 0;
    // A normal quit: quit hooks, then the preference store is flushed. Safe to repeat.
    virtual void Quit() = 0;
    // The device locale, for `state` until the game reports its own.
    virtual std::string locale() const = 0;
    // Gives the window a new size in points and runs frames until it has it; false
    // (with the reason) without a window.
    virtual bool ResizeWindow(int width, int height, std::string& error) = 0;
    // The window's drawable size (the screen's, headless) and the game's screen in it.
    virtual void WindowSize(int& width, int& height, int& screenWidth, int& screenHeight) const = 0;
};

class Driver : public DriverCommandContext {
public:
    enum class Outcome { Continue, Quit, Kill };
    using Json = nlohmann::ordered_json;

    explicit Driver(DriverHost& host) : host_(host) {}

    // Runs one line and writes its answer to `out` (nothing for blank lines, comments and
    // `kill`).
    Outcome Execute(std::string_view line, std::ostream& out);
    // Runs lines until quit or kill; the end of the input (or a closed window) is a quit.
    Outcome Run(std::istream& in, std::ostream& out);

    void RunFrames(int count) override;
    bool realClock() const override { return host_.realClock(); }

    // The answer text of one JSON object: one line, invalid UTF-8 replaced.
    static std::string Serialise(const Json& answer);

private:
    struct Command {
        std::string word;
        std::vector<std::string> args;  // the words after the command word
        std::string rest;               // everything after the command word, trimmed
    };
    using Handler = void (Driver::*)(const Command&, Json&);
    struct Entry {
        const char* word;
        Handler handler;
    };
    static const Entry kCommands[];

    void Dispatch(const Command& command, Json& answer);
    void RunFor(double seconds);
    void PushPointer(eng::PointerPhase phase, eng::Vec2 at);
    void AddClock(Json& answer) const;

    void Wait(const Command& command, Json& answer);
    void Frames(const Command& command, Json& answer);
    void Tap(const Command& command, Json& answer);
    void TapAt(const Command& command, Json& answer);
    void Drag(const Command& command, Json& answer);
    void Down(const Command& command, Json& answer);
    void Move(const Command& command, Json& answer);
    void Up(const Command& command, Json& answer);
    void Key(const Command& command, Json& answer);
    void Background(const Command& command, Json& answer);
    void Window(const Command& command, Json& answer);
    void State(const Command& command, Json& answer);
    void Node(const Command& command, Json& answer);
    void Find(const Command& command, Json& answer);
    void Screenshot(const Command& command, Json& answer);
    void Prefs(const Command& command, Json& answer);
    void SetPref(const Command& command, Json& answer);
    void DelPref(const Command& command, Json& answer);
    void Log(const Command& command, Json& answer);
    void Quit(const Command& command, Json& answer);
    void TapPoint(eng::Vec2 at, Json& answer);

    DriverHost& host_;
    eng::Vec2 pointer_;
    bool pointerDown_ = false;
    Outcome outcome_ = Outcome::Continue;
};

}  // namespace klondike
