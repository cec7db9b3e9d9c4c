#pragma once

#include <string>
#include <vector>

namespace solver {

struct CardLibraryRow {
    int templateId = 0;
    int weight = 0;
    std::string difficulty;
    std::string cardGroup;
};

// The card library table: a JSON array of rows, written one row per line.
class CardLibraryFile {
public:
    static bool Read(const std::string& path, std::vector<CardLibraryRow>& rows, std::string& error);
    static std::string Format(const std::vector<CardLibraryRow>& rows);
};

}  // namespace solver
