#pragma once
// A JSON record kept as text under one preference key.
//
// Loading never destroys what it cannot read, and keeps every field it can: text that
// does not parse as a JSON object starts a fresh record; a field of the wrong type (or
// a part the holder's repair had to put right) takes its default while the other
// fields are kept. Either way the whole text is first copied to a backup key
// ("StaticGameData.broken", then "StaticGameData.broken.2", ...; the same text is never
// backed up twice) and one error naming the key and the bad fields is logged. The next
// save writes a valid record over the bad text; the backup reaches the disk with it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonRecord.h"
#include "platform/prefs/PlayerPrefs.h"

// Repaired: read, but some fields took their defaults (see above).
enum class PQStoredRecordStatus { Missing, Loaded, Repaired, Broken };

class PQStoredRecord {
public:
    // Puts right what the holder cannot use in a record that read (a list of the wrong
    // length, say) and returns what it changed, or an empty string when nothing was wrong.
    template <class R>
    using Repair = std::function<std::string(R&)>;

    // Replaces `record` by the stored one when the key holds a JSON object (a field
    // absent from the text, or one that does not read, keeps the fresh record's
    // default); leaves it untouched when the key is missing or broken.
    template <eng::json::Record R>
    static PQStoredRecordStatus Load(std::string_view key, R& record, const Repair<R>& repair = {}) {
        if (!eng::PlayerPrefs::HasKey(key)) return PQStoredRecordStatus::Missing;
        const std::string text = eng::PlayerPrefs::GetString(key);
        R read{};
        std::vector<std::string> badFields;
        if (eng::json::ReadResult parsed = eng::json::ReadRecordKeepingGood(text, read, badFields); !parsed) {
            KeepBroken(key, text, parsed.error, "started a fresh record");
            return PQStoredRecordStatus::Broken;
        }
        if (repair) {
            if (std::string repaired = repair(read); !repaired.empty()) badFields.push_back(std::move(repaired));
        }
        record = std::move(read);
        if (badFields.empty()) return PQStoredRecordStatus::Loaded;
        KeepBroken(key, text, JoinErrors(badFields), "kept its other fields");
        return PQStoredRecordStatus::Repaired;
    }

    template <eng::json::Record R>
    static void Store(std::string_view key, const R& record) {
        eng::PlayerPrefs::SetString(key, eng::json::WriteRecord(record));
    }

    // The key the bad text of `key` goes to: the first free backup key, or the one that
    // already holds this very text.
    static std::string BackupKey(std::string_view key, std::string_view text);

private:
    static void KeepBroken(std::string_view key, const std::string& text, const std::string& error,
                           const std::string& outcome);
    static std::string JoinErrors(const std::vector<std::string>& errors);
};
