/*
 * Builds a string table from a JSON file and records how that went. Load finds and reads the file,
 * Parse checks it, and the state and bad keys they leave behind let Localization tell a problem
 * already logged from a key that is simply absent.
 */
#include "platform/localization/StringTable.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/resources/Resources.h"

namespace eng {

StringTable StringTable::Load(std::string_view localeCode, std::string_view table) {
    const std::string path = "Localization/" + std::string(localeCode) + "/" + std::string(table);
    const auto file = Resources::FindFor(path, ResourceKind::Text);
    const auto text = file ? Resources::LoadText(path) : std::nullopt;
    // Nothing is logged here; Localization::Table warns when it sees this state.
    if (!text) return StringTable();  // Missing
    return Parse(*text, file->string());
}

StringTable StringTable::Parse(std::string_view text, const std::string& file) {
    StringTable table;
    // Set in advance, so both early returns below hand back an empty table marked as damaged.
    table.state_ = State::Damaged;
    json::Json root;
    if (const json::ReadResult parsed = json::ParseJson(text, root); !parsed) {
        Log::Error("String table \"" + file + "\" is damaged: " + parsed.error + "; English is shown instead");
        return table;
    }
    if (!root.is_object()) {
        Log::Error("String table \"" + file +
                   "\" is damaged: it is not a JSON object of entry keys and texts; English is shown instead");
        return table;
    }
    // Bad entries do not change this state, so the good ones stay usable.
    table.state_ = State::Loaded;
    std::string firstBad;
    int bad = 0;
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            table.entries_.emplace(key, value.get<std::string>());
        } else {
            // Only the first bad key is named; with three bad entries the message adds "(nor are 2
            // more)".
            if (bad++ == 0) firstBad = key;
            table.badEntries_.insert(key);
        }
    }
    if (bad > 0) {
        Log::Error("String table \"" + file + "\" is damaged: entry \"" + firstBad + "\" is not a text" +
                   (bad > 1 ? " (nor are " + std::to_string(bad - 1) + " more)" : std::string()) +
                   "; English is shown for those entries");
    }
    return table;
}

}  // namespace eng
