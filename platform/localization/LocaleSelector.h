#pragma once
// Picks the display language from the device's preferred locales. The device speaks
// in POSIX locale names ("zh_CN.UTF-8", "pt_BR", "de_DE@euro", "C"); the content names
// its locales with language tags ("zh-Hans", "pt", "de"). Pure functions.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LocaleSelector {
public:
    using GetEnv = std::function<const char*(const char*)>;

    // The device's locales, most wanted first: the colon-separated LANGUAGE list, then
    // LC_ALL, LC_MESSAGES and LANG; "C", "POSIX" and empty values are skipped, repeats
    // dropped. With `override` (the --locale option) that alone.
    static std::vector<std::string> PreferredLocales(const std::optional<std::string>& override,
                                                     const GetEnv& getEnv = DefaultGetEnv());

    // "zh_CN.UTF-8" -> "zh-CN", "de_DE@euro" -> "de-DE"; empty for "C" and "POSIX".
    static std::string Normalise(std::string_view posixOrTag);

    // The available code that serves one preferred locale: the same tag (ignoring
    // case), Chinese by script (Hant for TW, HK and MO, Hans otherwise), else the same
    // language ("pt-BR" -> "pt").
    static std::optional<std::string> Match(std::string_view preferred, const std::vector<std::string>& available);

    // The first preferred locale that matches, else `fallback`.
    static std::string Choose(const std::vector<std::string>& preferred, const std::vector<std::string>& available,
                              const std::string& fallback);

    static GetEnv DefaultGetEnv();
};

}  // namespace eng
