#include "platform/prefs/PrefStore.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/core/Log.h"

// Journal choice: the classic rollback journal (DELETE mode) with synchronous=FULL.
// A committed flush is entirely inside prefs.sqlite before Flush returns, so the one
// file is the whole store: it can be copied or moved aside without a side file that
// holds the last commits. A kill -9 in the middle of a flush leaves a hot journal that
// the next Open rolls back, so either the whole flush or none of it survives. WAL would
// bring concurrent readers, which a store that reads once at start-up does not need, and
// its committed data may sit in the -wal file until a checkpoint.

namespace eng {
namespace {

constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value)";
constexpr const char* kTypeNames[] = {"int", "float", "string"};
// Rows and values that did not fit their type, kept for whoever wants them back.
constexpr const char* kCreateRejected =
    "CREATE TABLE IF NOT EXISTS prefs_rejected ("
    " key, type, value, reason TEXT)";

// Owns one prepared statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_prepareCode = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareCode() const { return m_prepareCode; }
    sqlite3_stmt* Get() const { return m_stmt; }
    // A statement that failed to prepare reports its preparation error here, so
    // callers see why (a damaged file often shows up while preparing).
    int Step() { return m_prepareCode != SQLITE_OK ? m_prepareCode : sqlite3_step(m_stmt); }
    void Reset() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_prepareCode = SQLITE_OK;
};

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string ErrorText(sqlite3* db) { return sqlite3_errmsg(db); }

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Codes that say the file's content is not a database we can trust.
bool IsDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void RollbackIfOpen(sqlite3* db) {
    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
}

// Ends an open transaction when a load or a flush leaves early.
class TransactionGuard {
public:
    explicit TransactionGuard(sqlite3* db) : m_db(db) {}
    ~TransactionGuard() { RollbackIfOpen(m_db); }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

private:
    sqlite3* m_db;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// One stored row as a value; false when the row does not fit its declared type.
bool RowValue(sqlite3_stmt* stmt, const std::string& type, PrefValue& value) {
    const int storage = sqlite3_column_type(stmt, 2);
    if (type == "int") {
        if (storage != SQLITE_INTEGER) return false;
        const sqlite3_int64 number = sqlite3_column_int64(stmt, 2);
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        value = static_cast<std::int32_t>(number);
        return true;
    }
    if (type == "float") {
        // NaN has no SQLite form: it is stored as NULL.
        if (storage == SQLITE_NULL) {
            value = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
        const double number = sqlite3_column_double(stmt, 2);
        if (std::isfinite(number) && std::abs(number) > std::numeric_limits<float>::max()) return false;
        value = static_cast<float>(number);
        return true;
    }
    if (type == "string") {
        if (storage != SQLITE_TEXT) return false;
        value = ColumnText(stmt, 2);
        return true;
    }
    return false;
}

void BindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(stmt, index, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        if (std::isnan(*real)) {
            sqlite3_bind_null(stmt, index);
        } else {
            sqlite3_bind_double(stmt, index, *real);
        }
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

const char* PrefTypeName(PrefType type) { return kTypeNames[static_cast<int>(type)]; }

PrefStore::PrefStore() : m_clock([] { return std::chrono::system_clock::now(); }) {}

PrefStore::~PrefStore() { Close(); }

// --- opening ------------------------------------------------------------------------

bool PrefStore::Open(const std::filesystem::path& dataDir) {
    Close();
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        Log::Error(fmt::format("could not create the preference folder {}: {}; preferences will not be saved",
                               dataDir.string(), error.message()));
        return false;
    }
    m_file = dataDir / kFileName;

    std::string reason;
    const LoadOutcome outcome = Load(reason);
    if (outcome == LoadOutcome::Loaded) {
        Log::Info(fmt::format("preferences loaded from {} ({} keys)", m_file.string(), m_values.size()));
        return true;
    }
    CloseConnection();
    if (outcome == LoadOutcome::Invalid) return ReplaceInvalidFile(reason);
    if (outcome == LoadOutcome::Busy) {
        // Another program holds the file: play on with defaults, and open it at the
        // first save that finds it free; what was changed meanwhile wins over the file.
        m_openPending = true;
        Log::Error(fmt::format("could not open the preference store {}: {}; playing on with defaults and "
                               "opening it at the next save",
                               m_file.string(), reason));
        return false;
    }
    Log::Error(fmt::format("could not open the preference store {}: {}; preferences will not be saved",
                           m_file.string(), reason));
    m_file.clear();
    return false;
}

// Moves the file aside and starts a new one; the one error names both files.
bool PrefStore::ReplaceInvalidFile(const std::string& reason) {
    std::filesystem::path movedTo;
    std::string moveReason;
    if (!MoveAside(movedTo, moveReason)) {
        Log::Error(fmt::format("the preference store {} is not valid ({}) and could not be moved aside ({}); "
                               "preferences will not be saved",
                               m_file.string(), reason, moveReason));
        m_file.clear();
        return false;
    }
    Log::Error(fmt::format("the preference store {} is not valid ({}); moved it aside to {} and started empty",
                           m_file.string(), reason, movedTo.string()));
    std::string freshReason;
    if (Load(freshReason) != LoadOutcome::Loaded) {
        Log::Error(fmt::format("could not create a new preference store {}: {}", m_file.string(), freshReason));
        CloseConnection();
        m_file.clear();
        return false;
    }
    return true;
}

void PrefStore::OpenInMemory() {
    Close();
    m_inMemory = true;
}

void PrefStore::Close() {
    if (IsOpen() || m_openPending) Flush();
    m_openPending = false;
    m_saveDelayed = false;
    m_mismatchReported.clear();
    m_setAside.clear();
    CloseConnection();
    m_inMemory = false;
    m_file.clear();
    m_values.clear();
    m_changed.clear();
    m_clearAll = false;
}

bool PrefStore::OpenConnection(std::string& reason) {
    const int code = sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        reason = m_db != nullptr ? ErrorText(m_db) : sqlite3_errstr(code);
        CloseConnection();
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, static_cast<int>((m_openPending ? m_flushBusyTimeout : m_busyTimeout).count()));
    Exec(m_db, "PRAGMA synchronous=FULL");
    return true;
}

void PrefStore::CloseConnection() {
    if (m_db == nullptr) return;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

PrefStore::LoadOutcome PrefStore::Load(std::string& reason) {
    if (!OpenConnection(reason)) return LoadOutcome::Failed;
    ValueMap values;
    LoadOutcome outcome = ReadAll(values, reason);
    if (outcome == LoadOutcome::NeedsSchema) {
        outcome = CreateSchema(reason);
        // Another process may have created and filled the file in the meantime.
        if (outcome == LoadOutcome::Loaded) outcome = ReadAll(values, reason);
    }
    if (outcome != LoadOutcome::Loaded) return outcome;
    // From now on a save waits only briefly for the file: a frame must not stall.
    sqlite3_busy_timeout(m_db, static_cast<int>(m_flushBusyTimeout.count()));
    // A file left in WAL mode by another program goes back to the rollback journal.
    Exec(m_db, "PRAGMA journal_mode=DELETE");
    SetAsideBadRows();
    // Changes made while the file could not be opened are newer than what it holds.
    if (m_clearAll) values.clear();
    for (const std::string& key : m_changed) {
        if (const auto mine = m_values.find(key); mine != m_values.end()) {
            values.insert_or_assign(key, mine->second);
        } else if (const auto theirs = values.find(key); theirs != values.end()) {
            values.erase(theirs);
        }
    }
    m_values = std::move(values);
    return LoadOutcome::Loaded;
}

// Rows that do not fit their declared type move to the side table, and the good rows
// stay: one bad row must not cost the player the whole store.
void PrefStore::SetAsideBadRows() {
    if (m_badRows.empty()) return;
    const BadRow first = m_badRows.front();
    const std::size_t count = m_badRows.size();
    std::string reason;
    bool moved = false;
    {
        TransactionGuard guard(m_db);
        moved = Exec(m_db, "BEGIN IMMEDIATE") == SQLITE_OK && Exec(m_db, kCreateRejected) == SQLITE_OK;
        Statement copy(m_db, "INSERT INTO prefs_rejected SELECT key, type, value, 'does not fit its type' "
                             "FROM prefs WHERE rowid = ?1");
        Statement erase(m_db, "DELETE FROM prefs WHERE rowid = ?1");
        for (const BadRow& row : m_badRows) {
            if (!moved) break;
            for (Statement* statement : {&copy, &erase}) {
                sqlite3_bind_int64(statement->Get(), 1, row.rowid);
                moved = statement->Step() == SQLITE_DONE;
                statement->Reset();
                if (!moved) break;
            }
        }
        moved = moved && Exec(m_db, "COMMIT") == SQLITE_OK;
        if (!moved) reason = ErrorText(m_db);
    }
    m_badRows.clear();
    const std::string what = fmt::format("{} {} of the preference store {} (first: key \"{}\", type \"{}\")", count,
                                         count == 1 ? "row" : "rows", m_file.string(), first.key, first.type);
    if (moved) {
        Log::Error(what + " did not fit their type; moved them to its table prefs_rejected and kept every other row");
    } else {
        Log::Error(what + " did not fit their type and are left out; moving them aside failed: " + reason);
    }
}

PrefStore::LoadOutcome PrefStore::Classify(int code, std::string& reason) const {
    reason = ErrorText(m_db);
    if (IsBusy(code)) {
        reason = fmt::format("the file stayed locked by another process for {} ms", m_busyTimeout.count());
        return LoadOutcome::Busy;
    }
    return IsDamaged(code) ? LoadOutcome::Invalid : LoadOutcome::Failed;
}

PrefStore::LoadOutcome PrefStore::ReadAll(ValueMap& values, std::string& reason) {
    TransactionGuard guard(m_db);
    // One read transaction: the schema checks and the rows come from the same state.
    if (const int code = Exec(m_db, "BEGIN"); code != SQLITE_OK) return Classify(code, reason);

    Statement version(m_db, "PRAGMA user_version");
    if (const int code = version.Step(); code != SQLITE_ROW) return Classify(code, reason);
    const int schema = sqlite3_column_int(version.Get(), 0);
    if (schema > kSchemaVersion) {
        reason = fmt::format("its schema version {} is newer than this game's {}", schema, kSchemaVersion);
        return LoadOutcome::Invalid;
    }
    if (schema != kSchemaVersion) return CheckUnversioned(reason);

    if (LoadOutcome shape = CheckShape(reason); shape != LoadOutcome::Loaded) return shape;
    values.clear();
    if (LoadOutcome rows = ReadRows(values, reason); rows != LoadOutcome::Loaded) return rows;
    Exec(m_db, "COMMIT");
    return LoadOutcome::Loaded;
}

// A file without our schema version is either brand new (no tables) or another
// program's database.
PrefStore::LoadOutcome PrefStore::CheckUnversioned(std::string& reason) const {
    Statement tables(m_db, "SELECT count(*) FROM sqlite_master");
    if (const int code = tables.Step(); code != SQLITE_ROW) return Classify(code, reason);
    if (sqlite3_column_int(tables.Get(), 0) == 0) return LoadOutcome::NeedsSchema;
    reason = "it holds tables but no preference schema";
    return LoadOutcome::Invalid;
}

PrefStore::LoadOutcome PrefStore::CheckShape(std::string& reason) const {
    Statement integrity(m_db, "PRAGMA quick_check");
    if (const int code = integrity.Step(); code != SQLITE_ROW) return Classify(code, reason);
    if (const std::string verdict = ColumnText(integrity.Get(), 0); verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return LoadOutcome::Invalid;
    }
    Statement columns(m_db, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')");
    if (const int code = columns.Step(); code != SQLITE_ROW) return Classify(code, reason);
    if (ColumnText(columns.Get(), 0) != "key,type,value") {
        reason = "its preference table is missing or has the wrong columns";
        return LoadOutcome::Invalid;
    }
    return LoadOutcome::Loaded;
}

PrefStore::LoadOutcome PrefStore::ReadRows(ValueMap& values, std::string& reason) {
    m_badRows.clear();
    Statement rows(m_db, "SELECT key, type, value, rowid FROM prefs");
    if (rows.PrepareCode() != SQLITE_OK) return Classify(rows.PrepareCode(), reason);
    int code = SQLITE_OK;
    while ((code = rows.Step()) == SQLITE_ROW) {
        // The key's storage class first: reading it as text converts it.
        const bool textKey = sqlite3_column_type(rows.Get(), 0) == SQLITE_TEXT;
        const std::string key = ColumnText(rows.Get(), 0);
        const std::string type = ColumnText(rows.Get(), 1);
        PrefValue value;
        if (!textKey || !RowValue(rows.Get(), type, value)) {
            m_badRows.push_back({sqlite3_column_int64(rows.Get(), 3), key, type});
            continue;
        }
        values.insert_or_assign(key, std::move(value));
    }
    if (code != SQLITE_DONE) return Classify(code, reason);
    return LoadOutcome::Loaded;
}

PrefStore::LoadOutcome PrefStore::CreateSchema(std::string& reason) {
    TransactionGuard guard(m_db);
    if (const int code = Exec(m_db, "BEGIN IMMEDIATE"); code != SQLITE_OK) return Classify(code, reason);
    if (const int code = Exec(m_db, kCreateSchema); code != SQLITE_OK) return Classify(code, reason);
    const std::string setVersion = fmt::format("PRAGMA user_version={}", kSchemaVersion);
    if (const int code = Exec(m_db, setVersion.c_str()); code != SQLITE_OK) return Classify(code, reason);
    if (const int code = Exec(m_db, "COMMIT"); code != SQLITE_OK) return Classify(code, reason);
    return LoadOutcome::Loaded;
}

// --- moving a broken file aside -------------------------------------------------------

std::filesystem::path PrefStore::BrokenName() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(m_clock());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    const std::string base = m_file.string() + ".broken-" + stamp;
    std::filesystem::path name = base;
    // Two breaks within one second must not overwrite the first one.
    for (int copy = 2; std::filesystem::exists(name); ++copy) name = base + "-" + std::to_string(copy);
    return name;
}

bool PrefStore::MoveAside(std::filesystem::path& movedTo, std::string& reason) {
    movedTo = BrokenName();
    std::error_code error;
    std::filesystem::rename(m_file, movedTo, error);
    if (error) {
        reason = error.message();
        return false;
    }
    // A journal left by the broken file would be played into the new one: it goes too.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path side = m_file.string() + suffix;
        if (!std::filesystem::exists(side, error)) continue;
        std::filesystem::rename(side, movedTo.string() + suffix, error);
        if (error && !std::filesystem::remove(side, error)) {
            reason = fmt::format("could not remove {}: {}", side.string(), error.message());
            return false;
        }
    }
    return true;
}

// --- values ------------------------------------------------------------------------

template <class T>
T PrefStore::Get(std::string_view key, T defaultValue, PrefType wanted) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return defaultValue;
    if (const auto* value = std::get_if<T>(&found->second)) return *value;
    NoteMismatch(found->first, found->second, wanted);
    return defaultValue;
}

// A key read as another type than it holds: said once, and the value it holds is kept
// in the side table at the next flush, because the caller will likely overwrite it.
void PrefStore::NoteMismatch(const std::string& key, const PrefValue& held, PrefType wanted) const {
    if (!m_mismatchReported.insert(key).second) return;
    const auto heldType = static_cast<PrefType>(held.index());
    Log::Error(fmt::format("the preference \"{}\" holds a {} where a {} is read; it reads as the default and its "
                           "value is kept in the table prefs_rejected of {}",
                           key, PrefTypeName(heldType), PrefTypeName(wanted), m_file.string()));
    m_setAside.push_back({key, held});
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Get<std::int32_t>(key, defaultValue, PrefType::Int);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue, PrefType::Float);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue), PrefType::String);
}

bool PrefStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void PrefStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefStore::Set(std::string_view key, PrefValue value) {
    m_mismatchReported.erase(std::string(key));
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_changed.emplace(key);
}

void PrefStore::DeleteKey(std::string_view key) {
    if (const auto found = m_values.find(key); found != m_values.end()) m_values.erase(found);
    // Marked even when unknown here: another process may have written it since Open.
    m_changed.emplace(key);
}

void PrefStore::DeleteAll() {
    m_values.clear();
    m_changed.clear();
    m_clearAll = true;
}

std::vector<PrefEntry> PrefStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(m_values.size());
    for (const auto& [key, value] : m_values) entries.push_back({key, value});
    return entries;
}

void PrefStore::SetBusyTimeout(std::chrono::milliseconds timeout) { m_busyTimeout = timeout; }

void PrefStore::SetFlushBusyTimeout(std::chrono::milliseconds timeout) {
    m_flushBusyTimeout = timeout;
    if (m_db != nullptr) sqlite3_busy_timeout(m_db, static_cast<int>(timeout.count()));
}

void PrefStore::SetClock(Clock clock) { m_clock = std::move(clock); }

// --- flushing ------------------------------------------------------------------------

bool PrefStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (m_inMemory) {
        m_changed.clear();
        m_setAside.clear();
        m_clearAll = false;
        return true;
    }
    if (m_db == nullptr && m_openPending) {
        std::string reason;
        if (const LoadOutcome outcome = Load(reason); outcome != LoadOutcome::Loaded) {
            CloseConnection();
            if (outcome == LoadOutcome::Busy) return SaveDelayed();
            Log::Error(fmt::format("could not open the preference store {}: {}", m_file.string(), reason));
            return false;
        }
        m_openPending = false;
        Log::Info(fmt::format("preferences opened at last from {} ({} keys)", m_file.string(), m_values.size()));
    }
    if (m_db == nullptr) {
        Log::Error("the preference store is not open; changes stay in memory only");
        return false;
    }
    std::string reason;
    bool busy = false;
    if (!WriteChanges(reason, busy)) {
        if (busy) return SaveDelayed();
        Log::Error(fmt::format("could not save preferences to {}: {}; the changes stay pending", m_file.string(),
                               reason));
        return false;
    }
    if (m_saveDelayed) Log::Info(fmt::format("the delayed preferences are saved to {}", m_file.string()));
    m_saveDelayed = false;
    m_changed.clear();
    m_setAside.clear();
    m_clearAll = false;
    return true;
}

// The file is busy: the changes stay pending for the next save, said once per spell.
bool PrefStore::SaveDelayed() {
    if (!m_saveDelayed) {
        Log::Warning(fmt::format("saving is delayed: another program holds the preference store {}; the changes "
                                 "are kept and saved at the next save or at quit",
                                 m_file.string()));
    }
    m_saveDelayed = true;
    return false;
}

bool PrefStore::WriteChanges(std::string& reason, bool& busy) {
    TransactionGuard guard(m_db);
    auto failed = [&](int code) {
        busy = IsBusy(code);
        reason = ErrorText(m_db);
        return false;
    };
    if (const int code = Exec(m_db, "BEGIN IMMEDIATE"); code != SQLITE_OK) return failed(code);
    if (m_clearAll) {
        if (const int code = Exec(m_db, "DELETE FROM prefs"); code != SQLITE_OK) return failed(code);
    }
    Statement upsert(m_db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement erase(m_db, "DELETE FROM prefs WHERE key = ?1");
    if (upsert.PrepareCode() != SQLITE_OK) return failed(upsert.PrepareCode());
    if (erase.PrepareCode() != SQLITE_OK) return failed(erase.PrepareCode());
    for (const std::string& key : m_changed) {
        const auto found = m_values.find(key);
        Statement& statement = found != m_values.end() ? upsert : erase;
        BindText(statement.Get(), 1, key);
        if (found != m_values.end()) {
            const auto type = static_cast<PrefType>(found->second.index());
            sqlite3_bind_text(statement.Get(), 2, PrefTypeName(type), -1, SQLITE_STATIC);
            BindValue(statement.Get(), 3, found->second);
        }
        const int code = statement.Step();
        statement.Reset();
        if (code != SQLITE_DONE) return failed(code);
    }
    if (!m_setAside.empty()) {
        if (const int code = Exec(m_db, kCreateRejected); code != SQLITE_OK) return failed(code);
        Statement keep(m_db, "INSERT INTO prefs_rejected (key, type, value, reason) VALUES (?1, ?2, ?3, "
                             "'read as another type')");
        for (const PrefEntry& entry : m_setAside) {
            BindText(keep.Get(), 1, entry.key);
            sqlite3_bind_text(keep.Get(), 2, PrefTypeName(entry.Type()), -1, SQLITE_STATIC);
            BindValue(keep.Get(), 3, entry.value);
            const int code = keep.Step();
            keep.Reset();
            if (code != SQLITE_DONE) return failed(code);
        }
    }
    if (const int code = Exec(m_db, "COMMIT"); code != SQLITE_OK) return failed(code);
    return true;
}

}  // namespace eng
