#pragma once
// The file operations the file loggers share. None of them writes to the console: the
// callers decide whether a failure may be reported there.
#include <chrono>
#include <string>
#include <string_view>

namespace Framework::LogFile {

// Makes the folder of `path` (everything before its last "/") if it is missing.
// True when the folder exists afterwards, or `path` names none.
bool PrepareFolder(const std::string& path);

// Appends `text` and a line end to the file at `path`, making the file if it is missing.
bool AppendLine(const std::string& path, std::string_view text);

// Leaves an empty file at `path`.
bool Truncate(const std::string& path);

// `format` with {0} replaced by `folder` and {1} by the day as yyyyMMdd,
// e.g. "{0}/Log_{1}.txt" gives "<folder>/Log_20240131.txt".
std::string DatedPath(std::string_view format, const std::string& folder, std::chrono::year_month_day day);

}  // namespace Framework::LogFile
