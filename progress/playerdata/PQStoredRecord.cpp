/*
 * Keeps the text of a record that did not read cleanly and logs why, on behalf of the Load
 * template in the header. KeepBroken takes its target key from BackupKey, and JoinErrors folds
 * several bad fields into one message.
 */
#include "progress/playerdata/PQStoredRecord.h"

#include "platform/core/Log.h"

std::string PQStoredRecord::BackupKey(std::string_view key, std::string_view text) {
    const std::string base = std::string(key) + ".broken";
    for (int n = 1;; ++n) {
        // With two different texts already kept, n = 1 and n = 2 are taken and a third text gets
        // the suffix ".broken.3".
        std::string candidate = n == 1 ? base : base + "." + std::to_string(n);
        if (!eng::PlayerPrefs::HasKey(candidate) || eng::PlayerPrefs::GetString(candidate) == text) {
            return candidate;
        }
    }
}

void PQStoredRecord::KeepBroken(std::string_view key, const std::string& text, const std::string& error,
                                const std::string& outcome) {
    const std::string backup = BackupKey(key, text);
    eng::PlayerPrefs::SetString(backup, text);
    eng::Log::Error("\"" + std::string(key) + "\" could not be read (" + error + "); kept its text under \"" +
                    backup + "\" and " + outcome);
}

std::string PQStoredRecord::JoinErrors(const std::vector<std::string>& errors) {
    std::string joined;
    for (const std::string& error : errors) joined += (joined.empty() ? "" : "; ") + error;
    return joined;
}
