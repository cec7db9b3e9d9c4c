/*
 * Keeps the path and callback of one text file and empties that file on request. One mutex guards
 * the path, the callback and the truncation. Console errors are written only after it is released,
 * because std::mutex is not recursive.
 */
#include "framework/log/TxtManager.h"

#include "framework/core/Config.h"
#include "framework/log/LogFile.h"
#include "platform/core/Log.h"

void TxtManager::Init(const std::string& txtPath, WriteCallback onWriteCallback) {
    const bool folderReady = Framework::LogFile::PrepareFolder(txtPath);
    {
        std::lock_guard lock(s_FileMutex);
        instance().m_OnWriteCallback = std::move(onWriteCallback);
        // Stored even when the folder could not be made, so a later Clear still tries this path.
        path = txtPath;
    }
    if (!folderReady) eng::Log::Error("Txt folder cannot be made: " + txtPath);
}

void TxtManager::Write(const std::any&) {}

void TxtManager::Write(const std::string&, const std::string&) {}

void TxtManager::Clear() {
    std::string target;
    bool cleared = false;
    {
        std::lock_guard lock(s_FileMutex);
        // The copy keeps the messages below about the path that was tried, even if Init changes it
        // meanwhile.
        target = path;
        if (!target.empty()) cleared = Framework::LogFile::Truncate(target);
    }
    if (target.empty()) {
        eng::Log::Error(LOG_NULL);
    } else if (!cleared) {
        eng::Log::Error("Txt file cannot be written: " + target);
    }
}

std::string TxtManager::GetPath() {
    std::lock_guard lock(s_FileMutex);
    return path;
}

std::string TxtManager::DefaultPath(std::chrono::year_month_day day) {
    return Framework::LogFile::DatedPath(FORMAT_TXT_PATH, Config::PATH_TXT_LOG(), day);
}
