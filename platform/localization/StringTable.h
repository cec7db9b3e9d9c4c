#pragma once
// One string table of one locale: a flat JSON object of entry key -> text, read from
// "Localization/<code>/<table>" in the content roots.
//
// A file that is not valid JSON or not an object is damaged: the table is empty and
// says so, and lookups fall back to English. Entries whose value is not a text are left
// out (their keys fall back too). Either problem is reported once, with the file.
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class StringTable {
public:
    enum class State { Loaded, Missing, Damaged };

    // Reads and checks one table; logs one error when the file is damaged.
    static StringTable Load(std::string_view localeCode, std::string_view table);
    // Parses a table's text; `file` names it in the error.
    static StringTable Parse(std::string_view text, const std::string& file);

    State state() const { return state_; }
    std::size_t size() const { return entries_.size(); }
    // The text of an entry, or null.
    const std::string* Find(std::string_view key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }

    // Whether a missing entry has already been reported with the file: the whole table
    // is damaged or absent, or this entry was not a text.
    bool AlreadyReported(std::string_view key) const {
        return state_ != State::Loaded || badEntries_.find(key) != badEntries_.end();
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    State state_ = State::Missing;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
    std::set<std::string, std::less<>> badEntries_;
};

}  // namespace eng
