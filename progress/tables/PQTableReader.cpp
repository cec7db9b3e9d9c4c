/*
 * Turns a table's text into a JSON array and condenses row errors into one log line. Read calls
 * LoadArray first, then Note for each bad row and Report once at the end.
 */
#include "progress/tables/PQTableReader.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

bool PQTableReader::LoadArray(std::string_view path, eng::json::Json& root) {
    const std::optional<std::string> text = eng::Resources::LoadText(path);
    if (!text) {
        eng::Log::Error(std::string(path) + ": the table is missing from the content folders");
        return false;
    }
    if (eng::json::ReadResult parsed = eng::json::ParseJson(*text, root); !parsed) {
        eng::Log::Error(std::string(path) + ": " + parsed.error);
        return false;
    }
    // Valid JSON may still be a single object or value, which has no rows to walk.
    if (!root.is_array()) {
        eng::Log::Error(std::string(path) + ": expected an array of rows, got " + eng::json::JsonTypeName(root));
        return false;
    }
    return true;
}

void PQTableReader::BadRows::Note(std::size_t index, const std::string& error) {
    if (count++ == 0) {
        // Row errors name the field alone ("PassStep: ..."), or the whole row ("record: ...").
        const std::string row = eng::json::ElementPath("", index);
        // For index 7, "PassStep: x" becomes "[7].PassStep: x", while "record: x" becomes "[7]:
        // x", as substr(6) keeps the colon.
        first = error.starts_with("record:") ? row + error.substr(6) : row + "." + error;
    }
}

void PQTableReader::BadRows::Report(std::string_view path) const {
    if (count == 0) return;
    std::string text = std::string(path) + ": " + first;
    text += count == 1 ? " (1 row left out)" : " (" + std::to_string(count) + " rows left out)";
    eng::Log::Error(text);
}
