#pragma once
// The persistent key-value preference store: one SQLite file per user.
//
// Every value lives in memory; Open loads the whole file, getters never touch the disk,
// setters only mark the key as changed. Flush writes every change since the last flush
// in one transaction, so a crash or a kill leaves either the whole flush or none of it.
// Close (and the destructor) flushes what is pending.
//
// A key holds one type at a time: setting another type replaces the value. A getter of
// a missing key returns its default; so does a getter of a key that holds another type,
// with one error per key, and the value it holds is copied to the side table
// prefs_rejected at the next flush (the caller will likely overwrite it).
//
// A file that SQLite cannot use as a store (garbage, truncated, a foreign table, a
// newer schema) is moved aside under a dated name next to it, one error is logged
// naming both files, and the store starts empty. Rows that do not fit their declared
// type are moved to prefs_rejected with one error, and every other row is kept.
//
// Several processes may share the file. Open waits for a lock up to the busy timeout;
// when the file stays locked the store plays on with defaults and opens the file at the
// first flush that finds it free (changes made meanwhile win). A flush waits only the
// flush timeout (a few milliseconds, so a frame never stalls); a busy file keeps the
// changes pending for the next flush or Close, with one warning per busy spell. Other
// processes' later writes are not seen until the next Open; a flush writes only this
// store's own changes, so distinct keys never clash.
//
// Nothing throws: failures are logged through eng::Log and reported as false.
// Main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace eng {

enum class PrefType { Int, Float, String };

using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;

    PrefType Type() const { return static_cast<PrefType>(value.index()); }
};

// "int", "float" or "string".
const char* PrefTypeName(PrefType type);

class PrefStore {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* kFileName = "prefs.sqlite";
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};
    static constexpr std::chrono::milliseconds kDefaultFlushBusyTimeout{4};

    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens (creating when missing) dataDir/prefs.sqlite and loads every value. An
    // invalid file is moved aside and the store starts empty; that still returns true.
    // False when the file cannot be used at all (folder not creatable, file locked
    // beyond the timeout, I/O error): the store is then empty and memory-only, and
    // Flush fails. Opening an open store closes it first.
    bool Open(const std::filesystem::path& dataDir);
    // A store that keeps values in memory only; Flush succeeds and writes nothing.
    void OpenInMemory();
    // Flushes pending changes, then closes the file and forgets every value.
    void Close();
    bool IsOpen() const { return m_db != nullptr || m_inMemory; }
    // True while a file that was busy at Open waits to be opened at a later flush.
    bool IsOpenPending() const { return m_openPending; }
    // The file of the open store; empty when there is none.
    const std::filesystem::path& FilePath() const { return m_file; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last successful flush in one transaction. True when
    // they are on disk (or there was nothing to write).
    bool Flush();
    bool HasPendingChanges() const { return m_clearAll || !m_changed.empty() || !m_setAside.empty(); }
    // True while a busy file holds back the pending changes.
    bool IsSaveDelayed() const { return m_saveDelayed; }

    // Every key with its value, sorted by key.
    std::vector<PrefEntry> Entries() const;

    // How long Open waits for another process to release the file.
    void SetBusyTimeout(std::chrono::milliseconds timeout);
    // How long a flush waits for it.
    void SetFlushBusyTimeout(std::chrono::milliseconds timeout);
    // The clock that dates a moved-aside file; the system clock by default.
    void SetClock(Clock clock);

private:
    using ValueMap = std::map<std::string, PrefValue, std::less<>>;
    // Invalid: the file is not a store and goes aside. Failed: the file could not be
    // read now (locked, I/O) and stays as it is.
    // Busy: another process holds the file.
    enum class LoadOutcome { Loaded, NeedsSchema, Invalid, Failed, Busy };
    struct BadRow {
        std::int64_t rowid;
        std::string key;
        std::string type;
    };

    LoadOutcome Load(std::string& reason);
    LoadOutcome ReadAll(ValueMap& values, std::string& reason);
    LoadOutcome CheckUnversioned(std::string& reason) const;
    LoadOutcome CheckShape(std::string& reason) const;
    LoadOutcome ReadRows(ValueMap& values, std::string& reason);
    void SetAsideBadRows();
    bool SaveDelayed();
    template <class T>
    T Get(std::string_view key, T defaultValue, PrefType wanted) const;
    void NoteMismatch(const std::string& key, const PrefValue& held, PrefType wanted) const;
    LoadOutcome CreateSchema(std::string& reason);
    LoadOutcome Classify(int code, std::string& reason) const;
    bool ReplaceInvalidFile(const std::string& reason);
    bool OpenConnection(std::string& reason);
    void CloseConnection();
    bool MoveAside(std::filesystem::path& movedTo, std::string& reason);
    std::filesystem::path BrokenName() const;
    bool WriteChanges(std::string& reason, bool& busy);
    void Set(std::string_view key, PrefValue value);

    sqlite3* m_db = nullptr;
    bool m_inMemory = false;
    std::filesystem::path m_file;
    std::chrono::milliseconds m_busyTimeout = kDefaultBusyTimeout;
    std::chrono::milliseconds m_flushBusyTimeout = kDefaultFlushBusyTimeout;
    bool m_openPending = false;  // the file was busy at Open
    bool m_saveDelayed = false;  // the last flush found the file busy
    std::vector<BadRow> m_badRows;
    // Values read as another type, and the keys already reported.
    mutable std::vector<PrefEntry> m_setAside;
    mutable std::set<std::string, std::less<>> m_mismatchReported;
    Clock m_clock;

    ValueMap m_values;
    // Keys set or deleted since the last flush; a deleted key is absent from m_values.
    std::set<std::string, std::less<>> m_changed;
    // DeleteAll since the last flush: the flush first empties the file.
    bool m_clearAll = false;
};

}  // namespace eng
