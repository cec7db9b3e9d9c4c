/*
 * Converts the card library between JSON and rows: Read loads a file and stops at the first
 * problem, while Format only builds the text and leaves writing it to the caller. Both spell out
 * the same four keys, so a key changed in one must change in the other.
 */
#include "CardLibraryFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace solver {

bool CardLibraryFile::Read(const std::string& path, std::vector<CardLibraryRow>& rows, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check reports.
    const auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.is_array()) {
        error = path + " is not a JSON array";
        return false;
    }
    // Cleared only after the file has parsed, so earlier failures leave the caller's rows alone; a
    // bad row further on leaves those read before it.
    rows.clear();
    for (const auto& record : table) {
        if (!record.is_object()) {
            error = path + " holds a row that is not an object";
            return false;
        }
        CardLibraryRow row;
        // A missing key takes the default given here instead of failing the read.
        row.templateId = record.value("TemplateId", 0);
        row.weight = record.value("Weight", 0);
        row.difficulty = record.value("Difficulty", std::string());
        row.cardGroup = record.value("CardGroup", std::string());
        rows.push_back(std::move(row));
    }
    return true;
}

std::string CardLibraryFile::Format(const std::vector<CardLibraryRow>& rows)
{
    // One row per line keeps the file readable and its diffs small.
    std::ostringstream out;
    out << "[\n";
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto& row = rows[index];
        out << "{\"TemplateId\": " << row.templateId << ", \"Weight\": " << row.weight
            << ", \"Difficulty\": " << nlohmann::json(row.difficulty).dump()
            << ", \"CardGroup\": " << nlohmann::json(row.cardGroup).dump() << "}";
        // JSON allows no comma after the last element.
        out << (index + 1 < rows.size() ? ",\n" : "\n");
    }
    out << "]\n";
    return out.str();
}

}  // namespace solver
