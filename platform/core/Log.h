#pragma once
// The engine's console log: the one diagnostic channel of the whole game.
// Three levels. Lines go to standard error and into a ring of recent lines that the
// automation driver reads back. Safe to call from any thread.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // The last `count` lines, oldest first.
    static std::vector<LogLine> Recent(std::size_t count);
    static void ClearRecent();

    // Echo to standard error (on by default). Tests switch it off to keep output short.
    static void SetEcho(bool echo);

    // An observer sees every line after it is stored. The
    // observer is not called again for lines it writes itself (no feedback loop).
    // Returns an id for RemoveObserver.
    using Observer = std::function<void(LogLevel, const std::string&)>;
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);

    static const char* LevelName(LogLevel level);
};

}  // namespace eng
