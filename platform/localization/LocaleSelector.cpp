/*
 * Turns locale names from the environment into an ordered wish list and picks the available code
 * that serves it best. PreferredLocales gathers and normalises the names; Choose walks the list
 * and takes the first wish for which Match finds a code. An earlier wish with only a loose match
 * therefore wins over a later one with an exact match. Nothing is remembered between calls.
 */
#include "platform/localization/LocaleSelector.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace eng {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool SameTag(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

std::string PrimaryLanguage(std::string_view tag) { return Lower(tag.substr(0, tag.find('-'))); }

std::vector<std::string> Subtags(std::string_view tag) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is <= so that the last part is still added: "zh-TW" gives dash 2, then start 3 with
    // dash 5, and start 6 ends the loop. An empty tag gives one empty part.
    while (start <= tag.size()) {
        const std::size_t dash = std::min(tag.find('-', start), tag.size());
        parts.push_back(Lower(tag.substr(start, dash - start)));
        start = dash + 1;
    }
    return parts;
}

// Simplified script unless the tag names the traditional script or a region that uses it.
std::string ChineseScriptTag(std::string_view tag) {
    for (const std::string& part : Subtags(tag)) {
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return "zh-Hant";
    }
    return "zh-Hans";
}

void AddUnique(std::vector<std::string>& list, std::string value) {
    if (!value.empty() && std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}

}  // namespace

LocaleSelector::GetEnv LocaleSelector::DefaultGetEnv() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::string LocaleSelector::Normalise(std::string_view text) {
    const std::size_t end = text.find_first_of(".@");
    std::string tag(text.substr(0, end));
    // Tested after the cut, so "C.UTF-8" comes out empty as well.
    if (tag == "C" || tag == "POSIX") return {};
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::vector<std::string> LocaleSelector::PreferredLocales(const std::optional<std::string>& override,
                                                          const GetEnv& getEnv) {
    std::vector<std::string> preferred;
    // An override of "C" gives an empty list, not the environment's locales, and Choose then
    // returns its fallback.
    if (override) {
        AddUnique(preferred, Normalise(*override));
        return preferred;
    }
    if (const char* language = getEnv("LANGUAGE")) {
        std::string_view list(language);
        while (!list.empty()) {
            // Without a colon the list's size stands in for npos, and the second min keeps
            // remove_prefix inside the view. "de:fr" drops 3 characters, then the remaining 2.
            const std::size_t colon = std::min(list.find(':'), list.size());
            AddUnique(preferred, Normalise(list.substr(0, colon)));
            list.remove_prefix(std::min(colon + 1, list.size()));
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = getEnv(name)) AddUnique(preferred, Normalise(value));
    }
    return preferred;
}

std::optional<std::string> LocaleSelector::Match(std::string_view preferred,
                                                 const std::vector<std::string>& available) {
    const std::string tag = Normalise(preferred);
    if (tag.empty()) return std::nullopt;
    for (const std::string& code : available) {
        if (SameTag(code, tag)) return code;
    }
    const std::string language = PrimaryLanguage(tag);
    // When the wanted script is not available, the search goes on below with "zh" and then any
    // variant of it.
    if (language == "zh") {
        const std::string script = ChineseScriptTag(tag);
        for (const std::string& code : available) {
            if (SameTag(code, script)) return code;
        }
    }
    // The plain language first ("pt" before "pt-PT"), then any variant of it.
    for (const std::string& code : available) {
        if (SameTag(code, language)) return code;
    }
    // Among several variants the order of the available list decides.
    for (const std::string& code : available) {
        if (PrimaryLanguage(code) == language) return code;
    }
    return std::nullopt;
}

std::string LocaleSelector::Choose(const std::vector<std::string>& preferred, const std::vector<std::string>& available,
                                   const std::string& fallback) {
    for (const std::string& wanted : preferred) {
        if (auto code = Match(wanted, available)) return *code;
    }
    return fallback;
}

}  // namespace eng
