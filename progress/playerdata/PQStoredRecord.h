#pragma once
// A JSON record kept as text under one preference key.
//
// Loading never destroys what it cannot read: text that does not parse, or parses with
// a field of the wrong type (or fails the holder's own check), is copied to a backup key
// ("StaticGameData.broken", then "StaticGameData.broken.2", ...; the same text is never
// backed up twice) and one error naming the key is logged. The holder then starts a
// fresh record, and its next save writes a valid one over the bad text. The backup
// reaches the disk with that save.
#include <functional>
#include <string>
#include <string_view>

#include "platform/json/JsonRecord.h"
#include "platform/prefs/PlayerPrefs.h"

enum class PQStoredRecordStatus { Missing, Loaded, Broken };

class PQStoredRecord {
public:
    // Returns an empty string for a record that may be used, else what is wrong with it.
    template <class R>
    using Check = std::function<std::string(const R&)>;

    // Replaces `record` by the stored one when the key holds a readable record (a field
    // absent from the text keeps the fresh record's default); leaves it untouched when
    // the key is missing or broken.
    template <eng::json::Record R>
    static PQStoredRecordStatus Load(std::string_view key, R& record, const Check<R>& check = {}) {
        if (!eng::PlayerPrefs::HasKey(key)) return PQStoredRecordStatus::Missing;
        const std::string text = eng::PlayerPrefs::GetString(key);
        R read{};
        std::string error = eng::json::ReadRecord(text, read).error;
        if (error.empty() && check) error = check(read);
        if (!error.empty()) {
            KeepBroken(key, text, error);
            return PQStoredRecordStatus::Broken;
        }
        record = std::move(read);
        return PQStoredRecordStatus::Loaded;
    }

    template <eng::json::Record R>
    static void Store(std::string_view key, const R& record) {
        eng::PlayerPrefs::SetString(key, eng::json::WriteRecord(record));
    }

    // The key the bad text of `key` goes to: the first free backup key, or the one that
    // already holds this very text.
    static std::string BackupKey(std::string_view key, std::string_view text);

private:
    static void KeepBroken(std::string_view key, const std::string& text, const std::string& error);
};
