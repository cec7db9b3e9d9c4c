#pragma once
// Crash breadcrumbs: the game writes short lines of what it was doing; the last
// kCapacity of them go into a report when the process dies of a fatal signal
// (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) or an uncaught exception, as
// "crash-YYYYMMDD-HHMMSS.txt" (UTC) in the data folder.
//
// The report is kept preformatted after every Log, so the signal handler only opens,
// writes and closes a file, then lets the signal end the process as it would have.
// Log may be called from any thread; the set-up calls belong to start-up.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class CrashReporter {
public:
    static constexpr std::size_t kCapacity = 100;
    static constexpr std::size_t kMaxLineLength = 240;  // longer lines are cut

    // Where reports go. Without a folder no report is written.
    static void SetDataFolder(const std::string& folder);
    static void Log(std::string_view line);
    // The kept lines, oldest first.
    static std::vector<std::string> Breadcrumbs();

    // Installs the fatal-signal handlers (on an alternate stack, so a stack overflow
    // is reported too). Idempotent.
    static void InstallSignalHandlers();
    // An uncaught exception adds its message to the report before the process aborts.
    static void SetReportUncaughtExceptionsAsFatal(bool on);

    // Writes a report now, as a crash would, with `reason` as its cause; for tests and
    // diagnostics. Returns the file's path, or empty when nothing could be written.
    static std::string WriteReport(std::string_view reason);
    // Forgets every line and the folder (tests).
    static void Reset();
};

}  // namespace eng
