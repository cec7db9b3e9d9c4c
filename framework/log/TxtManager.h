#pragma once
// A text-file writer of the same shape as the file log. It prepares its file's folder
// and can empty the file; writing is not implemented, so both `Write`s do nothing.
// The game does not switch it on.
#include <any>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "framework/core/Singleton.h"

class TxtManager : public Framework::Singleton<TxtManager> {
public:
    using WriteCallback = std::function<std::string(const std::any& content)>;

    // Makes the folder of `path` if needed and keeps `path` and the callback.
    static void Init(const std::string& path, WriteCallback onWriteCallback = {});

    static void Write(const std::any& content);
    static void Write(const std::string& txtPath, const std::string& content);

    // Leaves the file at `path` empty; before `Init` logs LOG_NULL instead.
    static void Clear();

    static std::string GetPath();

    // <Config PATH_TXT_LOG>/Txt_<yyyyMMdd>.txt for the given day.
    static std::string DefaultPath(std::chrono::year_month_day day);

    static constexpr const char* LOG_NULL = "Txt path is null or empty, please run the init first.";
    static constexpr const char* FORMAT_TXT_PATH = "{0}/Txt_{1}.txt";

private:
    friend class Framework::Singleton<TxtManager>;
    TxtManager() = default;

    static inline std::mutex s_FileMutex;
    static inline std::string path;

    WriteCallback m_OnWriteCallback;
};
