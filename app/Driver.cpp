/*
 * Runs a text protocol: a command line comes in, its handler works on the engine or the host, and
 * one line of JSON goes out. Execute parses the line and Dispatch looks for the word among the
 * built-in commands, then in the DriverRegistry. Input commands queue events and then have the
 * host run frames, so the hit they report is read after the scene had its chance to react. The
 * last pointer position and the pressed flag live on between commands, which lets `down`, `move`
 * and `up` form one gesture. Time passes through RunFrames and RunFor, which hide whether the host
 * is on the real or the virtual clock.
 */
#include "app/Driver.h"

#include <chrono>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/DriverTargets.h"
#include "app/NodeReport.h"
#include "app/PointerHits.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/InputQueue.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace klondike {
namespace {

// At 60 frames per second this is 5,184,000 frames, which fits an int; FramesFor and the cast in
// Frames rely on that.
constexpr double kLongestWait = 24 * 3600;  // a day of game time in one command
constexpr long long kLargestWindow = 16384;  // points, either side
constexpr double kLongestDrag = 600;
constexpr int kFramesPerSecond = 60;
// Integer division: 1,000,000 / 60 gives 16,666 microseconds.
constexpr std::chrono::microseconds kLongestDrivenFrame{1'000'000 / kFramesPerSecond};
constexpr std::size_t kMostLogLines = 10000;

// Compares plain characters instead of asking std::isspace, so the locale has no say and the bytes
// of UTF-8 names, which may be negative as char, count as parts of a word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Splits at runs of blanks; there is no quoting, so a name with a blank in it becomes several
// words. Handlers that accept such names read the command's `rest` instead.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsBlank(text[pos])) ++pos;
        // Blanks at the end of the text leave start at the end too; without this check they would
        // add an empty word.
        if (pos > start) words.emplace_back(text.substr(start, pos - start));
    }
    return words;
}

// The text after the first `count` words of `text`.
std::string_view AfterWords(std::string_view text, int count) {
    // Blanks inside the remaining text survive: after one word, "tap Big  Card" leaves "Big  Card"
    // with both blanks, which joining the split words again would lose. Too few words leave an
    // empty view.
    text = Trim(text);
    for (int i = 0; i < count; ++i) {
        std::size_t pos = 0;
        while (pos < text.size() && !IsBlank(text[pos])) ++pos;
        text = text.substr(pos);
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    }
    return text;
}

// from_chars takes no leading plus, so it is removed first. It does read "inf" and "nan", which
// the last test refuses; that keeps the range checks of the callers meaningful, since a NaN would
// pass both comparisons.
bool ParseNumber(std::string_view text, double& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The type sets the range: 3000000000 fails for a 32-bit integer, and a minus sign fails for an
// unsigned type. The text must be used up entirely, so "12.5" is no integer.
template <class Int>
bool ParseInteger(std::string_view text, Int& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Marks the answer as failed but leaves the fields set earlier in place, so an answer can hold
// both an error and partial results.
void Fail(Driver::Json& answer, std::string reason) {
    answer["ok"] = false;
    answer["error"] = std::move(reason);
}

// Rounds to the nearest frame: 0.3 s gives 18 frames, while 0.008 s is 0.48 of a frame and gives
// none.
int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

// A miss is written as null, so the key is present in the answer either way.
nlohmann::ordered_json HitValue(std::optional<std::string> hit) {
    return hit ? nlohmann::ordered_json(*hit) : nlohmann::ordered_json(nullptr);
}

// Resolves the target or explains in `answer` why not.
eng::GameObject* TargetOrFail(std::string_view target, Driver::Json& answer) {
    TargetLookup lookup = ResolveTarget(target);
    if (lookup.object) return lookup.object;
    Fail(answer, lookup.error);
    // Candidates go along with the error when the lookup has some, so the sender can pick a more
    // exact target.
    if (!lookup.candidates.empty()) answer["candidates"] = lookup.candidates;
    return nullptr;
}

}  // namespace

// A new built-in command needs its entry here. These words win over registered ones, as Dispatch
// searches this table first. `kill` is absent because Execute handles it before dispatching.
const Driver::Entry Driver::kCommands[] = {
    {"wait", &Driver::Wait},         {"frames", &Driver::Frames},   {"tap", &Driver::Tap},
    {"tapat", &Driver::TapAt},       {"drag", &Driver::Drag},       {"down", &Driver::Down},
    {"move", &Driver::Move},         {"up", &Driver::Up},           {"key", &Driver::Key},
    {"background", &Driver::Background}, {"state", &Driver::State}, {"node", &Driver::Node},
    {"find", &Driver::Find},         {"screenshot", &Driver::Screenshot}, {"prefs", &Driver::Prefs},
    {"setpref", &Driver::SetPref},   {"delpref", &Driver::DelPref}, {"log", &Driver::Log},
    {"window", &Driver::Window},     {"quit", &Driver::Quit},
};

// No indentation keeps the answer on one line, which the protocol depends on. Invalid UTF-8, say
// from a log line, is replaced; the strict handler would throw here, and Execute calls this
// outside its try block.
std::string Driver::Serialise(const Json& answer) {
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Handles one line. Empty lines and those starting with # give no answer, so a sender that pairs
// commands with answers must not count them.
Driver::Outcome Driver::Execute(std::string_view line, std::ostream& out) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') return Outcome::Continue;
    Command command;
    command.args = SplitWords(text);
    command.word = command.args.front();
    command.args.erase(command.args.begin());
    // Both forms are kept: args for commands with separate words, rest for targets and file names
    // that may contain blanks.
    command.rest = std::string(AfterWords(text, 1));
    // Returns before an answer is built: `kill` prints nothing and does not tell the host to quit.
    if (command.word == "kill") return Outcome::Kill;

    Json answer;
    answer["cmd"] = command.word;
    answer["ok"] = true;
    // Reset for every command; the `quit` handler changes it while Dispatch runs.
    outcome_ = Outcome::Continue;
    try {
        // An exception from a handler becomes a failed answer and the session goes on with the
        // next line.
        Dispatch(command, answer);
    } catch (const std::exception& e) {
        Fail(answer, std::string("internal error: ") + e.what());
    } catch (...) {
        Fail(answer, "internal error");
    }
    out << Serialise(answer) << '\n';
    // The sender may be waiting for this answer at the other end of a pipe before it writes its
    // next command.
    out.flush();
    return outcome_;
}

// Looks at closed() before reading, so that a window closed during a command does not leave the
// loop blocked on input. Both a closed host and the end of the input count as a quit; Quit is
// called here because no `quit` command did so.
Driver::Outcome Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!host_.closed() && std::getline(in, line)) {
        const Outcome outcome = Execute(line, out);
        if (outcome != Outcome::Continue) return outcome;
    }
    host_.Quit();
    return Outcome::Quit;
}

void Driver::Dispatch(const Command& command, Json& answer) {
    for (const Entry& entry : kCommands) {
        if (command.word == entry.word) {
            (this->*entry.handler)(command, answer);
            return;
        }
    }
    if (const DriverRegistry::CommandHandler* found = DriverRegistry::Instance().FindCommand(command.word)) {
        const DriverRegistry::CommandHandler handler = *found;  // it may replace itself
        // A registered command gets its text unsplit and the driver itself.
        handler(command.rest, answer, *this);
        return;
    }
    Fail(answer, "unknown command \"" + command.word + "\"");
}

// In the window a frame with nothing to do waits for input, and the driver's own
// pointer and key events do not wake it: so each frame it asks for may wait one
// frame's time at most (a tap on a still consent form would otherwise never end).
void Driver::RunFrames(int count) {
    // Stops early once the host has closed, so fewer than `count` frames may have run on return.
    for (int i = 0; i < count && !host_.closed(); ++i) {
        if (host_.realClock()) {
            host_.RunFrameBy(std::chrono::steady_clock::now() + kLongestDrivenFrame);
        } else {
            host_.RunFrame();
        }
    }
}

// Game time in the window is wall time; under the driver it is whole frames.
void Driver::RunFor(double seconds) {
    if (!host_.realClock()) {
        // On the virtual clock time is counted in frames: 2.5 s becomes 150 of them, however long
        // they take to compute.
        RunFrames(FramesFor(seconds));
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto end =
        start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    // Stays false when the wait is zero, so `wait 0` runs no frame here, just as FramesFor(0)
    // gives none on the virtual clock.
    bool ran = false;
    while (std::chrono::steady_clock::now() < end && !host_.closed()) {
        // The deadline is the end of the whole wait, not of one frame, so an idle loop may sleep
        // through most of it in a single call.
        host_.RunFrameBy(end);
        ran = true;
    }
    // The loop may have slept through the end of the wait after its last frame: one more
    // frame, which no longer sleeps, brings the game clock up to it.
    if (ran && !host_.closed()) host_.RunFrameBy(end);
}

void Driver::AddClock(Json& answer) const {
    // Microseconds are plenty, and spare the answers the float noise of summed frames.
    answer["t"] = std::round(eng::Time::unscaledTime() * 1e6) / 1e6;
    answer["frame"] = eng::Time::frameCount();
}

// Only queues the event; a frame has to run before the scene can respond. The point is remembered
// because `up` takes no coordinates and releases where the pointer was last.
void Driver::PushPointer(eng::PointerPhase phase, eng::Vec2 at) {
    eng::InputQueue::PushPointer({phase, at, 0});
    pointer_ = at;
}

void Driver::Wait(const Command& command, Json& answer) {
    double seconds = 0;
    if (command.args.size() != 1 || !ParseNumber(command.args[0], seconds)) {
        return Fail(answer, "usage: wait SECONDS");
    }
    if (seconds < 0 || seconds > kLongestWait) return Fail(answer, "SECONDS must be within 0 and 86400");
    RunFor(seconds);
    AddClock(answer);
}

void Driver::Frames(const Command& command, Json& answer) {
    long long count = 0;
    if (command.args.size() != 1 || !ParseInteger(command.args[0], count)) return Fail(answer, "usage: frames N");
    // The count is read as long long so that a number beyond int still gets this message, and the
    // cast below cannot overflow.
    if (count < 0 || count > static_cast<long long>(kLongestWait) * kFramesPerSecond) {
        return Fail(answer, "N must be within 0 and 5184000");
    }
    RunFrames(static_cast<int>(count));
    AddClock(answer);
}

// Press and release go into separate frames, so the scene sees the pointer held for one frame
// instead of both events at once. The click is read after the second frame, since the release
// completes it.
void Driver::TapPoint(eng::Vec2 at, Json& answer) {
    PushPointer(eng::PointerPhase::Down, at);
    RunFrames(1);
    PushPointer(eng::PointerPhase::Up, at);
    RunFrames(1);
    // A tap also ends a press begun by `down`; a later `up` is then refused.
    pointerDown_ = false;
    answer["hit"] = HitValue(LastHit(HitKind::Click));
}

// The target is the whole rest of the line, so names with blanks work. Its centre is taken once,
// before the press, and the release uses the same point even if the object has moved meanwhile.
void Driver::Tap(const Command& command, Json& answer) {
    if (command.rest.empty()) return Fail(answer, "usage: tap TARGET");
    eng::GameObject* target = TargetOrFail(command.rest, answer);
    if (!target) return;
    TapPoint(ScreenCentreOf(*target), answer);
}

void Driver::TapAt(const Command& command, Json& answer) {
    double x = 0, y = 0;
    if (command.args.size() != 2 || !ParseNumber(command.args[0], x) || !ParseNumber(command.args[1], y)) {
        return Fail(answer, "usage: tapat X Y");
    }
    TapPoint({static_cast<float>(x), static_cast<float>(y)}, answer);
}

// Presses at the centre of FROM, moves in equal steps and releases at the centre of TO. The
// default 0.3 s gives 18 moves, one per frame, plus a frame each for press and release: 20 in all.
// The targets are single words here, since the line has to hold two of them.
void Driver::Drag(const Command& command, Json& answer) {
    double seconds = 0.3;
    if (command.args.size() < 2 || command.args.size() > 3 ||
        (command.args.size() == 3 && !ParseNumber(command.args[2], seconds))) {
        return Fail(answer, "usage: drag FROM TO [SECONDS]");
    }
    if (seconds < 0 || seconds > kLongestDrag) return Fail(answer, "SECONDS must be within 0 and 600");
    eng::GameObject* from = TargetOrFail(command.args[0], answer);
    if (!from) return;
    // Both centres are worked out before the first event. An unknown TO therefore leaves no press
    // hanging, and neither object is touched after frames have run, which might destroy it.
    const eng::Vec2 start = ScreenCentreOf(*from);
    eng::GameObject* to = TargetOrFail(command.args[1], answer);
    if (!to) return;
    const eng::Vec2 end = ScreenCentreOf(*to);

    PushPointer(eng::PointerPhase::Down, start);
    RunFrames(1);
    // At least one move, so a drag of 0 s still travels to its end before the release.
    const int steps = std::max(1, FramesFor(seconds));
    for (int i = 1; i <= steps && !host_.closed(); ++i) {
        // Counting from 1 makes the last step land exactly on the end: with 18 steps, i = 9 is
        // halfway and i = 18 gives 1.
        PushPointer(eng::PointerPhase::Move, eng::Vec2::Lerp(start, end, static_cast<float>(i) / steps));
        RunFrames(1);
    }
    PushPointer(eng::PointerPhase::Up, end);
    RunFrames(1);
    pointerDown_ = false;
    answer["hit"] = HitValue(LastHit(HitKind::Drag));
}

void Driver::Down(const Command& command, Json& answer) {
    if (command.rest.empty()) return Fail(answer, "usage: down TARGET | down X Y");
    // A screen point picks up whatever lies there, also a card that is not the top of
    // its run.
    double x = 0, y = 0;
    eng::Vec2 at;
    // Two numbers are a screen point; anything else, including a name of two words, is looked up
    // as a target.
    if (command.args.size() == 2 && ParseNumber(command.args[0], x) && ParseNumber(command.args[1], y)) {
        at = {static_cast<float>(x), static_cast<float>(y)};
    } else {
        eng::GameObject* target = TargetOrFail(command.rest, answer);
        if (!target) return;
        at = ScreenCentreOf(*target);
    }
    PushPointer(eng::PointerPhase::Down, at);
    pointerDown_ = true;
    RunFrames(1);
    answer["hit"] = HitValue(LastHit(HitKind::Down));
}

// Does not ask for a press first, unlike `up`. The new point becomes the place where a later `up`
// releases.
void Driver::Move(const Command& command, Json& answer) {
    double x = 0, y = 0;
    if (command.args.size() != 2 || !ParseNumber(command.args[0], x) || !ParseNumber(command.args[1], y)) {
        return Fail(answer, "usage: move X Y");
    }
    PushPointer(eng::PointerPhase::Move, {static_cast<float>(x), static_cast<float>(y)});
    RunFrames(1);
    answer["hit"] = HitValue(LastHit(HitKind::Drag));
}

void Driver::Up(const Command& command, Json& answer) {
    if (!command.args.empty()) return Fail(answer, "usage: up");
    // Refused without a press from `down`, so no stray release reaches the scene; `tap` and `drag`
    // clear the flag as well.
    if (!pointerDown_) return Fail(answer, "the pointer is not down");
    PushPointer(eng::PointerPhase::Up, pointer_);
    pointerDown_ = false;
    RunFrames(1);
    answer["hit"] = HitValue(LastHit(HitKind::Click));
}

void Driver::Key(const Command& command, Json& answer) {
    if (command.args.size() != 1) return Fail(answer, "usage: key back | key NAME (escape, return, ctrl+z, ...)");
    // The back key has its own queue call, so the word is caught before the chord parser sees it.
    // An unknown name returns without queuing anything or running a frame.
    if (command.args[0] == "back") {
        eng::InputQueue::PushBackKey();
    } else if (const std::optional<eng::KeyChord> key = eng::ParseKeyChord(command.args[0])) {
        eng::InputQueue::PushKey(*key);
    } else {
        return Fail(answer, "unknown key \"" + command.args[0] + "\": escape, return, space, left, right, up, down, f11, "
                            "a letter, or a chord such as ctrl+z");
    }
    RunFrames(2);  // down this frame, up the next
}

// Without arguments it only reports; with two it resizes first and then reports in the same way.
void Driver::Window(const Command& command, Json& answer) {
    long long width = 0, height = 0;
    if (!command.args.empty()) {
        if (command.args.size() != 2 || !ParseInteger(command.args[0], width) || !ParseInteger(command.args[1], height)) {
            return Fail(answer, "usage: window [WIDTH HEIGHT]");
        }
        if (width < 1 || height < 1 || width > kLargestWindow || height > kLargestWindow) {
            return Fail(answer, "WIDTH and HEIGHT must be within 1 and 16384");
        }
        std::string error;
        if (!host_.ResizeWindow(static_cast<int>(width), static_cast<int>(height), error)) return Fail(answer, error);
    }
    int w = 0, h = 0, screenW = 0, screenH = 0;
    // The sizes are asked of the host rather than copied from the request, so the answer holds
    // what the host reports after the resize.
    host_.WindowSize(w, h, screenW, screenH);
    answer["width"] = w;
    answer["height"] = h;
    answer["screen"] = {screenW, screenH};
}

void Driver::Background(const Command& command, Json& answer) {
    double seconds = 0;
    if (command.args.size() != 1 || !ParseNumber(command.args[0], seconds)) {
        return Fail(answer, "usage: background SECONDS");
    }
    if (seconds < 0 || seconds > 3600) return Fail(answer, "SECONDS must be within 0 and 3600");
    eng::Engine& engine = eng::Engine::Instance();
    // Focus goes before the pause, and coming back reverses the order: first the pause ends, then
    // focus returns. Listeners see properly nested pairs.
    engine.SendFocus(false);
    engine.SendPause(true);
    // The application is away for that long: the frames still run (as a desktop window
    // keeps running while minimised) and take at least that much wall time.
    const auto start = std::chrono::steady_clock::now();
    RunFor(seconds);
    // On the virtual clock the frames of RunFor may finish far sooner than the time they stand
    // for: 60 s is 3,600 frames, and this sleeps off whatever is left of the minute. In the window
    // RunFor has normally used up the time already.
    std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds));
    engine.SendPause(false);
    engine.SendFocus(true);
    // Lets the scene take in the return before the clock is read for the answer.
    RunFrames(1);
    AddClock(answer);
}

void Driver::State(const Command& command, Json& answer) {
    if (!command.args.empty()) return Fail(answer, "usage: state");
    AddClock(answer);
    // Set to an empty list up front, so the key exists even if nothing fills it. FillState comes
    // last and receives the answer with the general fields already in place.
    answer["panels"] = Json::array();
    answer["locale"] = host_.locale();
    const std::optional<std::string> music = eng::AudioSystem::Instance().musicPlaying();
    answer["music"] = music ? Json(*music) : Json(nullptr);
    DriverRegistry::Instance().FillState(answer);
}

void Driver::Node(const Command& command, Json& answer) {
    if (command.rest.empty()) return Fail(answer, "usage: node TARGET");
    // On a failed lookup TargetOrFail has already written the error, so there is nothing left to
    // do.
    if (eng::GameObject* target = TargetOrFail(command.rest, answer)) ReportNode(*target, answer);
}

void Driver::Find(const Command& command, Json& answer) {
    if (command.rest.empty()) return Fail(answer, "usage: find NAME");
    // Any number of matches leaves `ok` true; unlike `node`, this command does not need the name
    // to pick out one object.
    answer["matches"] = FindPaths(command.rest);
}

void Driver::Screenshot(const Command& command, Json& answer) {
    // The file name is the rest of the line, so it may contain blanks.
    if (command.rest.empty()) return Fail(answer, "usage: screenshot FILE");
    int width = 0, height = 0;
    std::string error;
    if (!host_.Screenshot(command.rest, width, height, error)) return Fail(answer, "screenshot failed: " + error);
    answer["width"] = width;
    answer["height"] = height;
}

void Driver::Prefs(const Command& command, Json& answer) {
    if (!command.args.empty()) return Fail(answer, "usage: prefs");
    Json prefs = Json::object();
    for (const eng::PrefEntry& entry : eng::PlayerPrefs::Store().Entries()) {
        Json value;
        // Wraps the value in an object whose single key is its type name. The types stay
        // distinguishable that way, as an integer 1 and a float 1 would otherwise be hard to tell
        // apart in JSON.
        std::visit([&](const auto& v) { value[eng::PrefTypeName(entry.Type())] = v; }, entry.value);
        prefs[entry.key] = std::move(value);
    }
    answer["prefs"] = std::move(prefs);
}

void Driver::SetPref(const Command& command, Json& answer) {
    // Only key and type are required: `setpref KEY string` stores an empty string, whereas an
    // empty int or float fails to parse.
    if (command.args.size() < 2) return Fail(answer, "usage: setpref KEY int|float|string VALUE");
    const std::string& key = command.args[0];
    const std::string& type = command.args[1];
    // Cut from the unsplit line, so blanks inside a string value are kept as typed.
    const std::string value(AfterWords(command.rest, 2));
    eng::PrefStore& store = eng::PlayerPrefs::Store();
    if (type == "int") {
        std::int32_t number = 0;
        if (!ParseInteger(value, number)) return Fail(answer, "\"" + value + "\" is not a 32-bit integer");
        store.SetInt(key, number);
    } else if (type == "float") {
        double number = 0;
        // Compared as a double before the cast, because converting a value outside the range of
        // float is undefined. 1e39 is refused here.
        if (!ParseNumber(value, number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            return Fail(answer, "\"" + value + "\" is not a number");
        }
        store.SetFloat(key, static_cast<float>(number));
    } else if (type == "string") {
        store.SetString(key, value);
    } else {
        return Fail(answer, "the type must be int, float or string");
    }
    // Written out at once, so a failed write shows up in the answer to the command that caused it.
    if (!store.Flush()) Fail(answer, "the preference store could not be written");
}

void Driver::DelPref(const Command& command, Json& answer) {
    if (command.args.size() != 1) return Fail(answer, "usage: delpref KEY");
    eng::PrefStore& store = eng::PlayerPrefs::Store();
    // Must be asked before the deletion. The field stays in the answer even if the write below
    // fails.
    answer["existed"] = store.HasKey(command.args[0]);
    store.DeleteKey(command.args[0]);
    if (!store.Flush()) Fail(answer, "the preference store could not be written");
}

void Driver::Log(const Command& command, Json& answer) {
    // The count without an argument. Being unsigned, it makes ParseInteger refuse negative
    // numbers.
    std::size_t count = 50;
    if (command.args.size() > 1 || (command.args.size() == 1 && !ParseInteger(command.args[0], count))) {
        return Fail(answer, "usage: log [N]");
    }
    Json lines = Json::array();
    // A larger N is quietly cut to 10,000 rather than refused.
    for (const eng::LogLine& line : eng::Log::Recent(std::min(count, kMostLogLines))) {
        lines.push_back({{"level", eng::Log::LevelName(line.level)}, {"text", line.text}});
    }
    answer["lines"] = std::move(lines);
}

void Driver::Quit(const Command& command, Json& answer) {
    if (!command.args.empty()) return Fail(answer, "usage: quit");
    host_.Quit();
    // Ends the session only after this command's answer is out: Execute prints it first and then
    // returns the outcome to Run.
    outcome_ = Outcome::Quit;
}

}  // namespace klondike
