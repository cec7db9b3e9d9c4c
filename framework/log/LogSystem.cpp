#include "framework/log/LogSystem.h"

#include <fmt/format.h>

#include "framework/core/Config.h"
#include "framework/log/LogFile.h"
#include "framework/log/LogText.h"

namespace Framework {

void LogSystem::Init(const std::string& logPath, LogCallback onLogCallback) {
    const bool folderReady = LogFile::PrepareFolder(logPath);
    {
        std::lock_guard lock(s_FileMutex);
        // The instance is made here, before any path is set: other threads reach it only
        // after they have seen a path under the same lock.
        instance().m_OnLogCallback = std::move(onLogCallback);
        path = logPath;
    }
    if (!folderReady) eng::Log::Error("Log folder cannot be made: " + logPath);
}

void LogSystem::Log(const std::any& message) { Append(message, Origin::Game); }

void LogSystem::Append(const std::any& message, Origin origin) {
    std::string target;
    LogCallback format;
    {
        std::lock_guard lock(s_FileMutex);
        target = path;
        if (!target.empty()) format = instance().m_OnLogCallback;
    }
    const bool fromGame = origin == Origin::Game;
    if (target.empty()) {
        if (fromGame) eng::Log::Error(LOG_NULL);
        return;
    }
    const std::string line = format ? format(message) : LogText::Of(message);
    bool written = false;
    {
        std::lock_guard lock(s_FileMutex);
        written = LogFile::AppendLine(target, line);
    }
    if (!written && fromGame) eng::Log::Error("Log file cannot be written: " + target);
}

void LogSystem::Clear() {
    std::string target;
    bool cleared = false;
    {
        std::lock_guard lock(s_FileMutex);
        target = path;
        if (!target.empty()) cleared = LogFile::Truncate(target);
    }
    if (target.empty()) {
        eng::Log::Error(LOG_NULL);
    } else if (!cleared) {
        eng::Log::Error("Log file cannot be written: " + target);
    }
}

void LogSystem::receivedLog(bool enabled) {
    std::lock_guard lock(s_SwitchMutex);
    if (enabled == s_EnabledConsoleLog.load()) return;
    // The flag goes first: a line already on its way to the mirror when it is switched
    // off is dropped by the mirror itself.
    s_EnabledConsoleLog.store(enabled);
    if (enabled) {
        s_MirrorId = eng::Log::AddObserver(&LogSystem::Mirror);
    } else {
        eng::Log::RemoveObserver(s_MirrorId);
        s_MirrorId = 0;
    }
}

// Runs inside the engine log's delivery: nothing may escape from here, and nothing here
// may write to the console.
void LogSystem::Mirror(eng::LogLevel level, const std::string& condition) {
    if (!s_EnabledConsoleLog.load()) return;
    const std::string stackTrace;  // the engine log carries none
    try {
        Append(fmt::format(fmt::runtime(FORMAT_CONSOLE), eng::Log::LevelName(level), condition + "/n" + stackTrace),
               Origin::ConsoleMirror);
    } catch (...) {
        // A throwing formatter loses this line only.
    }
}

std::string LogSystem::GetPath() {
    std::lock_guard lock(s_FileMutex);
    return path;
}

std::string LogSystem::DefaultPath(std::chrono::year_month_day day) {
    return LogFile::DatedPath(FORMAT_PATH, Config::PATH_LOG(), day);
}

}  // namespace Framework
