/*
 * Drives eng::PrefStore, a typed key-value store kept in a SQLite file, against real files on
 * disk. Changes gather in memory until Flush or Close writes them, so the order of set, flush,
 * close and open is what the tests turn on. What one store wrote is checked through a second
 * store, the same store opened again, or a raw SQLite connection. Forked children stand in for
 * killed and competing processes, and a raw connection holding a transaction stands in for a
 * program that locks the file. The fixture supplies the folder and reads back the process-wide
 * log, by which several tests judge how a failure was reported.
 */
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs body in a forked child that ends with _exit (no destructors, no Close): the
// closest thing to a process being killed. Returns the child's exit code.
int RunInChild(const std::function<int()>& body) {
    // The child works on a copy of the parent's memory, so whatever body writes to captured
    // variables stays there. Only the files on disk and the exit code come back.
    const pid_t pid = fork();
    // Leaving through _exit also keeps the child from returning into the test runner and running
    // the remaining tests a second time.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and reads as -1, which a real exit code (0 to
    // 255) cannot equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binary mode and stream-buffer iterators keep NULs, line ends and white space as they are. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so its buffer is written out before the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file through a connection of its own.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the calling test, and it is the reason the
    // function returns void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // sqlite3_exec takes several statements in one string and stops at the first that fails, so
    // callers can pass a whole script.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The single number a query on the file answers; -1 when it fails.
int CountRows(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return -1;
    sqlite3_stmt* stmt = nullptr;
    int count = -1;
    // A missing table fails in prepare and leaves -1, while an empty one still steps to a row that
    // holds 0, so callers can tell the two apart.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        count = sqlite3_column_int(stmt, 0);
    }
    // Finalizing comes before closing, because sqlite3_close refuses a connection that still has a
    // statement. A failed prepare leaves stmt null, which sqlite3_finalize accepts.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

// SQLite answers the check with a single row "ok" for a sound file and with descriptions of the
// damage otherwise, so the first row decides. Opening read-only means a missing file is not
// created: the open fails and the answer is false.
bool PassesIntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

class PrefStoreTest : public ::testing::Test {
protected:
    // The recent lines are shared by the whole process, so without the clearing a test would count
    // errors logged by the one before it.
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
    }

    fs::path File() const { return m_dir / eng::PrefStore::kFileName; }

    // Warnings are left out, so a delayed save does not show here. The texts keep the order in
    // which the log hands them over; the test of keys read as another type relies on the first one
    // being about the key read first.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : eng::Log::Recent(2000)) {
            if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }

    // Directory order is unspecified, hence the sort. Every entry is listed, so a journal left
    // beside the database would also make the exact comparisons fail.
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay declared before m_dir: members are initialised in declaration order, and m_dir
    // takes its path from this one.
    test_support::TempFolder m_folder{"prefstore"};
    const fs::path m_dir = m_folder.root();
};

TEST_F(PrefStoreTest, EveryTypeSurvivesCloseAndReopen) {
    // The values sit where a conversion would show: both ends of the int range, floats without an
    // exact decimal form, quotes and non-ASCII text, an empty string. "WithNul" passes its length
    // of 3, since building it from the literal alone would stop at the NUL and give "a".
    const std::vector<eng::PrefEntry> written = {
        {"Coins", std::int32_t{100}},
        {"Max", std::numeric_limits<std::int32_t>::max()},
        {"Min", std::numeric_limits<std::int32_t>::min()},
        {"Rate", 0.667f},
        {"Small", 1e-30f},
        {"Big", std::numeric_limits<float>::max()},
        {"Record", std::string(R"({"IsOn":true,"Name":"数据"})")},
        {"Empty", std::string()},
        {"WithNul", std::string("a\0b", 3)},
    };
    {
        eng::PrefStore store;
        ASSERT_TRUE(store.Open(m_dir));
        for (const auto& entry : written) {
            // The store has a setter for each type, so visit picks one by the type held. The if
            // constexpr is needed because the lambda is compiled once per type, and SetInt with a
            // string would not compile.
            std::visit([&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(entry.key, value);
                if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, value);
                if constexpr (std::is_same_v<T, std::string>) store.SetString(entry.key, value);
            }, entry.value);
        }
        // Flushed while present, so that the later delete has a row in the file to remove and not
        // just a change in memory.
        store.SetInt("Gone", 1);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("Gone");
    }  // closing flushes the deletion

    eng::PrefStore store;
    ASSERT_TRUE(store.Open(m_dir));
    const auto entries = store.Entries();
    // The loop below looks only for the written keys; this count is what catches an extra one.
    ASSERT_EQ(entries.size(), written.size());
    for (const auto& entry : written) {
        SCOPED_TRACE(entry.key);
        const auto found =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == entry.key; });
        ASSERT_NE(found, entries.end());
        // Comparing the variants compares the held type too: an int 100 that came back as a float
        // 100 would fail.
        EXPECT_EQ(found->value, entry.value);
    }
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefStoreTest, GettersDefaultOnMissingOrOtherTypeAndSettingAnotherTypeReplaces) {
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(m_dir));
    store.SetInt("Key", 5);
    store.SetString("Key", "text");
    // SQLite turns a NaN bound as a real into NULL, so this key checks that the store brings it
    // back as a float NaN.
    store.SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());

    // "Key" now holds a string, so both number getters fall back to the default they were given: 7
    // and 2.5, not the earlier 5.
    EXPECT_EQ(store.GetInt("Key", 7), 7);
    EXPECT_EQ(store.GetFloat("Key", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Key", "x"), "text");
    EXPECT_EQ(store.GetInt("Missing", 100), 100);
    EXPECT_EQ(store.GetString("Missing", "fresh"), "fresh");
    // Reading with a default must not create the key.
    EXPECT_FALSE(store.HasKey("Missing"));
    ASSERT_TRUE(store.Flush());
    store.Close();

    ASSERT_TRUE(store.Open(m_dir));
    const auto entries = store.Entries();
    // Two and not three: the string took the int's place under "Key".
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "Key");
    EXPECT_EQ(entries[0].Type(), eng::PrefType::String);
    EXPECT_STREQ(eng::PrefTypeName(entries[0].Type()), "string");
    EXPECT_EQ(entries[1].key, "Nan");
    EXPECT_EQ(entries[1].Type(), eng::PrefType::Float);
    // A NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(store.GetFloat("Nan")));
}

TEST_F(PrefStoreTest, EntriesAreSortedAndDeleteAllEmptiesTheFile) {
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(m_dir));
    // Set in the order b, c, a, so a sorted answer cannot come from the order of insertion.
    store.SetString("b", "x");
    store.SetInt("c", 3);
    store.SetFloat("a", 0.5f);
    const auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].Type(), eng::PrefType::Float);
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].value, eng::PrefValue(std::int32_t{3}));
    // Puts the three rows in the file, so that DeleteAll has something there to remove.
    ASSERT_TRUE(store.Flush());

    store.DeleteAll();
    store.SetInt("after", 1);  // a key set after DeleteAll survives the same flush
    ASSERT_TRUE(store.Flush());
    store.Close();
    ASSERT_TRUE(store.Open(m_dir));
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(PrefStoreTest, AProcessEndingWithoutCloseKeepsOnlyWhatItFlushed) {
    // The codes name the step that failed: 1 for opening, 2 for flushing, -1 for a crash. Only 0
    // means the child reached the changes after the flush.
    const int exitCode = RunInChild([&] {
        eng::PrefStore store;
        if (!store.Open(m_dir)) return 1;
        store.SetInt("Coins", 150);
        store.SetFloat("Time", 59.9f);
        store.SetString("Data", "{}");
        if (!store.Flush()) return 2;
        // One change of each kind after the flush: a key overwritten, a key added and a key
        // deleted. The parent must find none of them.
        store.SetInt("Coins", 999);
        store.SetInt("Unflushed", 1);
        store.DeleteKey("Data");
        _exit(0);  // while the store is alive: no Close, no destructor
    });
    ASSERT_EQ(exitCode, 0);

    eng::PrefStore store;
    ASSERT_TRUE(store.Open(m_dir));
    EXPECT_EQ(store.GetInt("Coins"), 150);
    EXPECT_EQ(store.GetFloat("Time"), 59.9f);
    EXPECT_EQ(store.GetString("Data"), "{}");
    EXPECT_FALSE(store.HasKey("Unflushed"));
}

TEST_F(PrefStoreTest, AKillDuringFlushesLeavesOneWholeFlush) {
    const pid_t pid = fork();
    if (pid == 0) {
        eng::PrefStore store;
        if (!store.Open(m_dir)) _exit(1);
        // Every round gives all 20 keys the round's number, so a flush written whole leaves 20
        // equal values. A mix such as k0 = 8 beside k5 = 7 would mean half a flush got through.
        // The loop has no end, so the child never reaches the parent's part below.
        for (int round = 1;; ++round) {
            for (int k = 0; k < 20; ++k) store.SetInt("k" + std::to_string(k), round);
            store.Flush();
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGKILL);
    // Waits until the child is really gone, since its locks on the file last as long as it does.
    waitpid(pid, nullptr, 0);

    eng::PrefStore store;
    ASSERT_TRUE(store.Open(m_dir));
    // A flush cut short must be rolled back quietly on opening, not reported as a broken file.
    EXPECT_TRUE(Errors().empty());
    const auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 20u) << "the child should have flushed at least once in 300 ms";
    for (const auto& entry : entries) EXPECT_EQ(entry.value, entries.front().value) << entry.key;
}

TEST_F(PrefStoreTest, AnInvalidFileIsMovedAsideAndTheStoreStartsEmpty) {
    // A well-formed store with enough rows to span many pages.
    const auto makeStore = [](const fs::path& dir) {
        eng::PrefStore store;
        store.Open(dir);
        // The values alone come to 40000 bytes, so cutting the file in half falls far behind its
        // header.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        store.Close();
    };
    struct Case {
        // Shown when a case fails, through SCOPED_TRACE.
        const char* name;
        std::function<void(const fs::path& dir, const fs::path& file)> spoil;
    };
    const Case cases[] = {
        {"garbage", [](const fs::path&, const fs::path& file) { WriteBytes(file, std::string(5000, 'x')); }},
        {"truncated to its header",
         [&](const fs::path& dir, const fs::path& file) {
             makeStore(dir);
             // SQLite's file header is 100 bytes long, so 60 bytes leave only a part of it.
             fs::resize_file(file, 60);
         }},
        {"truncated to half",
         [&](const fs::path& dir, const fs::path& file) {
             makeStore(dir);
             // Here the header survives and still states the full page count, which the shorter
             // file no longer holds.
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"foreign table", [](const fs::path&, const fs::path& file) { RawSql(file, "CREATE TABLE t (a, b)"); }},
        {"wrong columns",
         [](const fs::path&, const fs::path& file) {
             // The table has the right name but two columns, where the store's own has three: key,
             // type and value.
             RawSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, v); PRAGMA user_version=1");
         }},
        {"newer schema",
         [&](const fs::path& dir, const fs::path& file) {
             makeStore(dir);
             // Table and rows stay as the store wrote them; the version number alone makes the
             // file unacceptable.
             RawSql(file, "PRAGMA user_version=2");
         }},
    };

    std::tm moment{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 stand for December 2026, matching
    // the 202612 in brokenName.
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 23;
    moment.tm_hour = 13;
    moment.tm_min = 15;
    // A negative value lets mktime work out whether summer time applies. It reads the fields as
    // local time, so the name is expected to carry 131500 in whatever zone the test runs.
    moment.tm_isdst = -1;
    const auto brokenAt = std::chrono::system_clock::from_time_t(std::mktime(&moment));
    const std::string brokenName = "prefs.sqlite.broken-20261223-131500";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the clock fixed, each case moves its file to the same name, so the one left by the
        // case before has to go first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.spoil(m_dir, File());
        // Read before Open, which moves the file away.
        const std::string spoiled = ReadBytes(File());
        eng::Log::ClearRecent();

        eng::PrefStore store;
        // The clock has to be in place before Open, since the move and its time stamp happen
        // there.
        store.SetClock([&] { return brokenAt; });
        ASSERT_TRUE(store.Open(m_dir));
        EXPECT_TRUE(store.Entries().empty());

        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find((m_dir / brokenName).string()), std::string::npos) << errors[0];
        // Byte for byte the same: the file is moved, not repaired or rewritten.
        EXPECT_EQ(ReadBytes(m_dir / brokenName), spoiled);

        store.SetInt("Coins", 100);
        ASSERT_TRUE(store.Flush());
        store.Close();
        // The replacement must be a valid store itself. Had this second Open rejected it, the
        // coins would be gone.
        ASSERT_TRUE(store.Open(m_dir));
        EXPECT_EQ(store.GetInt("Coins"), 100);
        EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"prefs.sqlite", brokenName}));
    }
}

// Another program holding the file must not stall a frame: the flush gives up within
// milliseconds, keeps its changes, says so once, and saves them when the file is free.
TEST_F(PrefStoreTest, AFlushThatCannotGetTheLockIsDelayedWithoutStallingAndKeepsItsChanges) {
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(m_dir));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, not at the first write, and holds it until the
    // ROLLBACK. SQLite locks connections against each other even within one process.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("Coins", 120);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.Flush());
    // Changed between two failed flushes: the later save must carry 130, not the 120 of the first
    // attempt.
    store.SetInt("Coins", 130);
    EXPECT_FALSE(store.Flush());
    // The limit covers both failed flushes together.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_TRUE(Errors().empty());
    int warnings = 0;
    for (const auto& line : eng::Log::Recent(100)) {
        if (line.level != eng::LogLevel::Warning) continue;
        ++warnings;
        EXPECT_NE(line.text.find("saving is delayed"), std::string::npos) << line.text;
    }
    EXPECT_EQ(warnings, 1) << "said once per busy spell";
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_TRUE(store.IsSaveDelayed());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsSaveDelayed());
    store.Close();
    ASSERT_TRUE(store.Open(m_dir));
    EXPECT_EQ(store.GetInt("Coins"), 130);
}

// A file locked at start-up: the run plays on with defaults, then opens the file at the
// first save that finds it free, keeping both the stored keys and the run's changes.
TEST_F(PrefStoreTest, AStoreLockedAtOpenIsOpenedAtALaterSave) {
    {
        // Closed at the end of the block, which puts both keys in the file before it is locked.
        eng::PrefStore first;
        ASSERT_TRUE(first.Open(m_dir));
        first.SetInt("Wins", 7);
        first.SetInt("Coins", 1);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    eng::PrefStore store;
    // Set before Open, so that its wait for the lock is short.
    store.SetBusyTimeout(std::chrono::milliseconds(50));
    EXPECT_FALSE(store.Open(m_dir));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("opening it at the next save"), std::string::npos) << Errors()[0];
    // Set while the stored value 1 is still unread, which creates the conflict that the later save
    // has to settle.
    store.SetInt("Coins", 40);
    EXPECT_FALSE(store.Flush());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // One call opens the file, takes in its keys and saves the change: Wins comes from the file,
    // and Coins is 40 over the stored 1.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("Wins"), 7) << "the stored keys arrive";
    EXPECT_EQ(store.GetInt("Coins"), 40) << "the run's change wins";
    store.Close();
    ASSERT_TRUE(store.Open(m_dir));
    EXPECT_EQ(store.GetInt("Wins"), 7);
    EXPECT_EQ(store.GetInt("Coins"), 40);
}

// One row that does not fit its type costs that row only: it moves to a side table.
TEST_F(PrefStoreTest, RowsThatDoNotFitTheirTypeMoveToTheSideTableAndTheRestStays) {
    {
        eng::PrefStore store;
        ASSERT_TRUE(store.Open(m_dir));
        store.SetInt("Wins", 9);
        store.SetString("Name", "ok");
    }
    // Six rows, each wrong in its own way: text as an int, a number beyond the int range
    // (99999999999 against 2147483647), text as a float, a number as a string, an unknown type,
    // and a blob as the key.
    RawSql(File(), "INSERT INTO prefs VALUES ('Coins', 'int', 'many'); INSERT INTO prefs VALUES ('Big', 'int', 99999999999);"
                   "INSERT INTO prefs VALUES ('Rate', 'float', 'x'); INSERT INTO prefs VALUES ('Text', 'string', 5);"
                   "INSERT INTO prefs VALUES ('Flag', 'bool', 1); INSERT INTO prefs VALUES (X'0102', 'int', 1)");
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(m_dir));
    EXPECT_EQ(store.GetInt("Wins"), 9);
    EXPECT_EQ(store.GetString("Name"), "ok");
    EXPECT_EQ(store.Entries().size(), 2u);
    // One error for the six rows together, giving their count and the table they went to.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("6 rows"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find("prefs_rejected"), std::string::npos) << Errors()[0];
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"prefs.sqlite"}) << "nothing moved aside whole";
    store.Close();

    eng::Log::ClearRecent();
    ASSERT_TRUE(store.Open(m_dir));
    EXPECT_TRUE(Errors().empty()) << "the bad rows left the live table";
    EXPECT_EQ(store.Entries().size(), 2u);
    store.Close();
    // Still six after the second open: the rows were neither dropped nor moved again.
    EXPECT_EQ(CountRows(File(), "SELECT count(*) FROM prefs_rejected"), 6);
}

// Coins stored as text read as the default, but not without a word, and the text is
// kept aside before the game writes a number over it.
TEST_F(PrefStoreTest, AKeyReadAsAnotherTypeIsReportedOnceAndItsValueKeptAside) {
    {
        eng::PrefStore store;
        ASSERT_TRUE(store.Open(m_dir));
        store.SetString("Coins", "many");
        store.SetFloat("Level", 2.5f);
    }
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(m_dir));
    EXPECT_EQ(store.GetInt("Coins", 5), 5);
    // The repeated read must add no error: three mismatched reads, two keys, two errors.
    EXPECT_EQ(store.GetInt("Coins", 5), 5);
    // The default 1 and not 2: a float is not cut down to an int.
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u) << "one per key";
    EXPECT_NE(errors[0].find("\"Coins\" holds a string where a int is read"), std::string::npos) << errors[0];
    store.SetInt("Coins", 10);
    ASSERT_TRUE(store.Flush());
    store.Close();
    // The side table keeps the old type next to the value, so the text can be told from the number
    // that replaced it.
    EXPECT_EQ(CountRows(File(), "SELECT count(*) FROM prefs_rejected WHERE key = 'Coins' AND value = 'many' "
                                "AND type = 'string'"),
              1);
    ASSERT_TRUE(store.Open(m_dir));
    EXPECT_EQ(store.GetInt("Coins"), 10);
}

TEST_F(PrefStoreTest, TwoProcessesWritingDistinctKeysKeepEveryKey) {
    constexpr int kRounds = 40;
    auto writer = [&](char name) {
        // name is captured by value, because the outer lambda's parameter is gone by the time the
        // inner one runs.
        return [this, name] {
            eng::PrefStore store;
            if (!store.Open(m_dir)) return 1;
            // A flush that finds the other writer holding the file is delayed, not lost:
            // its changes go with a later one.
            for (int i = 0; i < kRounds; ++i) {
                store.SetInt(std::string(1, name) + std::to_string(i), i);
                store.Flush();
            }
            for (int tries = 0; store.HasPendingChanges(); ++tries) {
                // Bounds the wait at 2000 tries with a pause of 1 ms between them, so a lock that
                // is never released ends the child with code 2 instead of hanging the test.
                if (tries == 2000) return 2;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                store.Flush();
            }
            store.Close();
            return 0;
        };
    };
    std::vector<pid_t> children;
    // Both children are started before either is waited for, otherwise they would write in turn
    // and not compete. The parent opens its own store only afterwards, as a SQLite connection must
    // not be carried across a fork.
    for (char name : {'a', 'b'}) {
        const pid_t pid = fork();
        if (pid == 0) _exit(writer(name)());
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed with status " << status;
    }

    // Checked before the store opens the file, because Open would move a damaged one aside and
    // leave a sound one in its place.
    EXPECT_TRUE(PassesIntegrityCheck(File()));
    eng::PrefStore store;
    ASSERT_TRUE(store.Open(m_dir));
    EXPECT_EQ(store.Entries().size(), 2u * kRounds);
    for (int i = 0; i < kRounds; ++i) {
        // The default -1 is outside the written range of 0 to 39, so a lost "a0" cannot pass as
        // its value 0.
        EXPECT_EQ(store.GetInt("a" + std::to_string(i), -1), i);
        EXPECT_EQ(store.GetInt("b" + std::to_string(i), -1), i);
    }
}

TEST_F(PrefStoreTest, AnUnusableFolderLeavesAMemoryOnlyStore) {
    // A plain file cannot hold a database inside it, so opening it as a folder has to fail.
    WriteBytes(m_dir / "plain-file", "x");
    eng::PrefStore store;
    EXPECT_FALSE(store.Open(m_dir / "plain-file"));
    EXPECT_EQ(Errors().size(), 1u);
    // Setting and reading work from memory without a file; only Flush goes on to report failure.
    store.SetInt("Coins", 5);
    EXPECT_EQ(store.GetInt("Coins"), 5);
    EXPECT_FALSE(store.Flush());
}

}  // namespace
