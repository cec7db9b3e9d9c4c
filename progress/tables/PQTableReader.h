#pragma once
// Reads one of the game's JSON tables (an array of records) from the resources.
//
// A damaged table does not stop the game: a missing or unparsable file yields no rows,
// and a row with a bad field is left out while the others are kept. Either way exactly
// one error is logged per read, naming the file and the first bad row and field
// ("Config/pq_level: [7].PassStep: expected an integer, got a string (2 rows left out)").
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonRecord.h"

// A row type may judge a row whose fields all read: `Problem()` returns what is wrong
// with it ("TaskType: 30000 is beyond ..."), or an empty text for a good row.
template <class R>
concept CheckedRow = requires(const R& row) {
    { row.Problem() } -> std::convertible_to<std::string>;
};

class PQTableReader {
public:
    template <eng::json::Record R>
    static std::vector<R> Read(std::string_view path) {
        std::vector<R> rows;
        eng::json::Json root;
        if (!LoadArray(path, root)) return rows;

        BadRows bad;
        rows.reserve(root.size());
        for (std::size_t i = 0; i < root.size(); ++i) {
            R row{};
            if (eng::json::ReadResult read = eng::json::ReadRecord(root[i], row); !read) {
                bad.Note(i, read.error);
                continue;
            }
            if constexpr (CheckedRow<R>) {
                if (std::string problem = row.Problem(); !problem.empty()) {
                    bad.Note(i, problem);
                    continue;
                }
            }
            rows.push_back(std::move(row));
        }
        bad.Report(path);
        return rows;
    }

private:
    // Collects the bad rows of one read so that they cost a single log line.
    struct BadRows {
        std::size_t count = 0;
        std::string first;
        void Note(std::size_t index, const std::string& error);
        void Report(std::string_view path) const;
    };

    // The table's text parsed as a JSON array; logs the error and returns false otherwise.
    static bool LoadArray(std::string_view path, eng::json::Json& root);
};
