#pragma once
// An optional file log, and a mirror that copies every engine console line into it.
// The game switches neither on by itself.
//
//     LogSystem::Init(LogSystem::DefaultPath(today));   // <PATH_LOG>/Log_yyyyMMdd.txt
//     LogSystem::receivedLog(true);                     // mirror the console from now on
//     LogSystem::Log(std::string("round started"));
//
// `Log` opens, appends one line to and closes the file on every call. Appends, `Clear`
// and `Init` are serialised by one lock, so lines from several threads never interleave.
// The mirror runs on whichever thread wrote the console line; it writes
// "[level] text/n" followed by the line's stack trace, which engine lines do not carry.
// The separator is the two characters "/n", not a line break, so each console line stays
// on one line of the file.
//
// The mirror never writes to the console itself: before `Init`, or when the file cannot
// be written, a mirrored line is dropped quietly, so the mirror cannot feed on its own
// complaints. Calls from the game report those failures on the console as errors.
// The formatter runs outside the lock and may call `Log` itself.
#include <any>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "framework/core/Singleton.h"
#include "platform/core/Log.h"

namespace Framework {

class LogSystem : public Singleton<LogSystem> {
public:
    // Turns a message into the line to write. Without one, strings and numbers are
    // written as they are.
    using LogCallback = std::function<std::string(const std::any& message)>;

    // Makes the folder of `path` if needed and logs to `path` from now on.
    static void Init(const std::string& path, LogCallback onLogCallback = {});

    // Appends `message` as one line; before `Init` (or after an `Init` with an empty
    // path) logs LOG_NULL on the console instead.
    static void Log(const std::any& message);

    // Leaves the log file empty.
    static void Clear();

    static bool receivedLog() { return s_EnabledConsoleLog.load(); }
    static void receivedLog(bool enabled);

    static std::string GetPath();

    // <Config PATH_LOG>/Log_<yyyyMMdd>.txt for the given day.
    static std::string DefaultPath(std::chrono::year_month_day day);

    static constexpr const char* LOG_NULL = "Log path is null or empty, please run the init first.";
    static constexpr const char* FORMAT_CONSOLE = "[{0}] {1}";
    static constexpr const char* FORMAT_PATH = "{0}/Log_{1}.txt";

private:
    friend class Singleton<LogSystem>;
    LogSystem() = default;

    enum class Origin { Game, ConsoleMirror };

    static void Append(const std::any& message, Origin origin);
    static void Mirror(eng::LogLevel level, const std::string& condition);

    static inline std::mutex s_FileMutex;    // path, the formatter and the file
    static inline std::mutex s_SwitchMutex;  // the mirror's subscription
    static inline std::string path;
    static inline std::atomic<bool> s_EnabledConsoleLog{false};
    static inline int s_MirrorId = 0;

    LogCallback m_OnLogCallback;
};

}  // namespace Framework
