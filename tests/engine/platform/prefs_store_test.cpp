// The preferences store: typed values, what counts as a change, the file it commits, failed commits,
// damaged files, full and read-only disks, and two games on one file.
#include "engine/platform/prefs_store.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

namespace fs = std::filesystem;
using ck::testing::TempDir;

// Reads the file in binary so the bytes come back unchanged. The damaged-file tests compare this
// string with what they wrote, so any newline translation would spoil the comparison.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole file: trunc drops earlier contents, so an empty view leaves a file of zero
// bytes. The length comes from the view, which lets NUL bytes through.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// SQLite keeps the write-ahead log beside the database under the same name with "-wal" added.
// Operator += appends to the file name itself, where /= would start a new path component.
fs::path WithWal(const fs::path& file) {
    fs::path wal = file;
    wal += "-wal";
    return wal;
}

std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // The order of directory_iterator is unspecified, so the names are sorted before tests compare
    // whole listings.
    std::sort(names.begin(), names.end());
    return names;
}

// A second, plain connection to a store file, for what the store itself must not be trusted to report.
class RawDb {
public:
    // sqlite3_open creates the database when the file is missing, which the scratch-file helpers
    // below rely on. A failure is recorded but does not stop the test.
    explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db); }
    // Runs one or more statements and fails the test with SQLite's own message if any is refused.
    // The message is allocated by SQLite and must go back through sqlite3_free, which accepts
    // null.
    void Exec(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }
    // Every row of a query, its columns joined with '|'.
    std::vector<std::string> Rows(const std::string& sql) {
        // Each row becomes one string, so an expected result can be written as a plain list: key
        // "new" with value 2 reads as "new|2". Numbers are converted to text by SQLite, and a NULL
        // column reads as "NULL".
        std::vector<std::string> rows;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c) row += '|';
                const auto* text = sqlite3_column_text(stmt, c);
                row += text ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows.push_back(row);
        }
        // Must come before the connection closes, because sqlite3_close refuses to close while a
        // statement is still open.
        sqlite3_finalize(stmt);
        return rows;
    }

private:
    sqlite3* db = nullptr;
};

// Gives each test its own folder and a captured log, so a test can check both the files left on
// disk and the exact messages. Tests that need another disk or many folders make their own and use
// only the log from here.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLogs(true);
        // Drops whatever was captured earlier, since several tests require the log to be empty or
        // to hold exactly one line.
        ClearCapturedLogs();
    }
    void TearDown() override { CaptureLogs(false); }

    // Opens the store on the fixture's file and puts the captured log into the failure message,
    // where the reason for a refusal is found. The store holds the file until it is destroyed, so
    // a test must let go of one before opening the next.
    std::unique_ptr<PrefsStore> OpenStore() {
        auto store = PrefsStore::Open(file);
        EXPECT_NE(store, nullptr) << CapturedLogs();
        return store;
    }

    // Declared before the file path, because members are initialised in this order and the path is
    // built from the folder.
    TempDir dir;
    fs::path file = dir / "prefs.db";
};

TEST_F(PrefsStoreTest, ReadingIsTypeStrict) {
    auto store = PrefsStore::InMemory();
    store->SetInt("int", 7);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "text");

    // Each row gives the answers of all three getters for one key. Only the getter of the stored
    // type sees the value; the other two return the default passed in, just as for an absent key.
    // The defaults -1, -1.0f and "default" differ from the stored values, so the two outcomes
    // cannot be confused.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    } cases[] = {
        {"int", 7, -1.0f, "default"},
        {"float", -1, 2.5f, "default"},
        {"string", -1, -1.0f, "text"},
        {"absent", -1, -1.0f, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "default"), c.asString);
        // HasKey ignores the type: it is true for the three stored keys even where a getter fell
        // back to its default.
        EXPECT_EQ(store->HasKey(c.key), std::string_view(c.key) != "absent");
    }

    // A key takes the type of its last assignment.
    store->SetString("int", "now text");
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
}

TEST_F(PrefsStoreTest, ValuesSurviveReopeningBitForBit) {
    // The explicit length of 3 keeps the NUL and the b after it; building from the literal alone
    // would stop at "a".
    const std::string withNul("a\0b", 3);
    // 0xC3 opens a two-byte UTF-8 sequence but a space follows, and 0xFF occurs nowhere in UTF-8.
    // The store has to treat strings as bytes, without checking or repairing them.
    const std::string invalidUtf8 = "caf\xC3 \xFF";
    const std::string large(200000, 'x');
    // Values that a detour through decimal text or a plain comparison could lose: an inexact
    // fraction, the sign of zero, infinity, the smallest denormal and a number near the end of the
    // range.
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(), -3.4e38f};
    const int ints[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};
    const std::string strings[] = {"", withNul, "Ünïcødé ✓", invalidUtf8, large};
    {
        auto store = OpenStore();
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store->SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            store->SetString("s" + std::to_string(i), strings[i]);
        store->SetInt("deleted", 1);
        // The first save puts the row for "deleted" in the file, so the second has to remove a
        // stored row and not just forget a pending one.
        ASSERT_TRUE(store->Save());
        store->DeleteKey("deleted");
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i)), ints[i]);
    // Compares bit patterns because -0.0f == 0.0f is true, so a lost sign would go unnoticed with
    // ==. The default 99.0f is not among the values, so a missing key fails too.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f" + std::to_string(i), 99.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    // The default "absent" separates a missing key from the stored empty string at index 0.
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "absent"), strings[i]) << "string " << i;
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(CapturedLogs(), "");
}

TEST_F(PrefsStoreTest, DeleteAllCommitsWithTheKeysSetAfterIt) {
    {
        auto store = OpenStore();
        store->SetInt("old", 1);
        store->SetString("also old", "x");
        ASSERT_TRUE(store->Save());
        // DeleteAll and the assignment after it are pending together. The commit has to clear the
        // old rows first and then write "new"; the other way round would lose the new key as well.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("old"));
        store->SetInt("new", 2);
        ASSERT_TRUE(store->Save());
    }
    // Opened after the store's scope has ended, so the rows come from the file and not from the
    // store's memory.
    RawDb raw(file);
    EXPECT_EQ(raw.Rows("SELECT key, value FROM prefs"), std::vector<std::string>{"new|2"});
}

TEST_F(PrefsStoreTest, StoresNativeValuesInOneTableInWalMode) {
    {
        auto store = OpenStore();
        store->SetInt("i", 3);
        store->SetFloat("f", 0.5f);
        store->SetString("s", "[\n  1\n]");
        ASSERT_TRUE(store->Save());
    }
    RawDb raw(file);
    // typeof reports the storage class SQLite really used, so this catches a number stored as text
    // even though both would print alike. The string with line breaks must come back unaltered.
    EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f|float|real|0.5", "i|int|integer|3", "s|string|text|[\n  1\n]"}));
    // WAL mode is recorded in the database file, so a separate connection opened later still
    // reports it.
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(raw.Rows("SELECT name FROM sqlite_schema WHERE type = 'table'"),
              std::vector<std::string>{"prefs"});
}

TEST_F(PrefsStoreTest, OnlyRealChangesAreCommitted) {
    // Every case starts from the same saved state, i = 5, f = 0.0f and s = "text", and makes one
    // change. The flag says whether that change must mark the store dirty and cost a commit.
    // Negative zero and 5.0f in place of 5 count as changes although they compare equal as
    // numbers, because the bits or the type differ.
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> change;
        bool dirty;
    } cases[] = {
        {"same int", [](PrefsStore& s) { s.SetInt("i", 5); }, false},
        {"same float", [](PrefsStore& s) { s.SetFloat("f", 0.0f); }, false},
        {"same string", [](PrefsStore& s) { s.SetString("s", "text"); }, false},
        {"delete an absent key", [](PrefsStore& s) { s.DeleteKey("absent"); }, false},
        {"other int", [](PrefsStore& s) { s.SetInt("i", 6); }, true},
        {"negative zero", [](PrefsStore& s) { s.SetFloat("f", -0.0f); }, true},
        {"same number, other type", [](PrefsStore& s) { s.SetFloat("i", 5.0f); }, true},
        {"string of the int", [](PrefsStore& s) { s.SetString("i", "5"); }, true},
        {"delete a key", [](PrefsStore& s) { s.DeleteKey("s"); }, true},
        {"delete all", [](PrefsStore& s) { s.DeleteAll(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = PrefsStore::InMemory();
        store->SetInt("i", 5);
        store->SetFloat("f", 0.0f);
        store->SetString("s", "text");
        ASSERT_TRUE(store->Save());
        // Counted after the set-up save, so the comparison below covers the case's own change
        // only.
        const auto commits = store->Commits();

        c.change(*store);
        EXPECT_EQ(store->IsDirty(), c.dirty);
        ASSERT_TRUE(store->Save());
        // Save succeeds either way, but the counter moves by one for a real change and stays put
        // otherwise.
        EXPECT_EQ(store->Commits(), commits + (c.dirty ? 1 : 0));
        EXPECT_FALSE(store->IsDirty());
    }
}

TEST_F(PrefsStoreTest, SaveWithNothingPendingLeavesTheFileAlone) {
    auto store = OpenStore();
    store->SetInt("i", 1);
    ASSERT_TRUE(store->Save());
    // This connection stays open through the whole test, because data_version values can only be
    // compared when read on the same connection.
    RawDb raw(file);
    const auto version = raw.Rows("PRAGMA data_version");

    // Assigning the value already stored leaves nothing pending, so neither of the two saves may
    // write.
    store->SetInt("i", 1);
    ASSERT_TRUE(store->Save());
    ASSERT_TRUE(store->Save());

    // data_version moves when another connection commits to the file.
    EXPECT_EQ(raw.Rows("PRAGMA data_version"), version);
    // The counterpart: a real change must move the version, which proves that the equality above
    // could have failed.
    store->SetInt("i", 2);
    ASSERT_TRUE(store->Save());
    EXPECT_NE(raw.Rows("PRAGMA data_version"), version);
}

TEST_F(PrefsStoreTest, AFailedCommitReportsFailureAndIsRetried) {
    auto store = OpenStore();
    store->SetInt("kept", 1);
    store->SetInt("doomed", 1);
    ASSERT_TRUE(store->Save());
    RawDb raw(file);
    // Makes SQLite refuse every insert into the table while deletes still work. The transaction
    // can therefore get partway before it fails, which is what puts the rollback to the test.
    raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END");

    // A delete, an overwrite and a new key, so the failed commit and its retry cover each kind of
    // pending change.
    store->DeleteKey("doomed");
    store->SetInt("kept", 2);
    store->SetInt("new", 3);
    EXPECT_FALSE(store->Save());
    // The changes must stay pending after the failure; clearing them here would make the next save
    // a no-op and lose them.
    EXPECT_TRUE(store->IsDirty());
    EXPECT_NE(CapturedLogs().find(file.string()), std::string::npos) << CapturedLogs();
    EXPECT_NE(CapturedLogs().find("refused"), std::string::npos) << CapturedLogs();
    // Nothing of the failed transaction reached the file.
    EXPECT_EQ(raw.Rows("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"doomed|1", "kept|1"}));

    raw.Exec("DROP TRIGGER refuse");
    // No assignment is made in between, so the deletion and both values can only come from what
    // the store kept pending.
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(raw.Rows("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"kept|2", "new|3"}));
}

// A store file with several pages whose second page is then overwritten with noise.
std::string SqliteFileWithBrokenPage(const fs::path& scratch) {
    {
        RawDb raw(scratch);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
        // 200 rows with values of 100 characters need more than 20000 bytes, well past the two
        // pages that the overwriting below relies on.
        for (int i = 0; i < 200; ++i)
            raw.Exec("INSERT INTO prefs VALUES('key" + std::to_string(i) + "', 'string', '" +
                     std::string(100, 'v') + "')");
    }
    // Read only after the scope above has closed the connection, so the file is complete on disk.
    std::string bytes = ReadBytes(scratch);
    // With pages of 4096 bytes the second one covers offsets 4096 to 8191. The first page keeps
    // its valid header, so the file still looks like a database and the damage lies deeper in.
    for (std::size_t i = 4096; i < 8192 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37);
    return bytes;
}

// A sound database whose table has the right name but the columns name and data, not key, type and
// value. SQLite itself finds nothing wrong with it, so the store has to look at the table's shape.
std::string SqliteFileWithForeignTable(const fs::path& scratch) {
    {
        RawDb raw(scratch);
        raw.Exec("CREATE TABLE prefs(name, data)");
        raw.Exec("INSERT INTO prefs VALUES('someone else''s', 'rows')");
    }
    return ReadBytes(scratch);
}

TEST_F(PrefsStoreTest, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    // Each case produces the bytes of a bad store file; those that need a real database build it
    // at the scratch path first. The flag adds a junk log beside the store, which has to travel
    // with the damaged file.
    struct Case {
        const char* name;
        std::function<std::string(const fs::path& scratch)> contents;
        bool withWal;
    } cases[] = {
        {"text", [](const fs::path&) { return std::string("this is not a database\n"); }, false},
        {"text with a write-ahead log", [](const fs::path&) { return std::string(5000, '\x7f'); }, true},
        {"database header then noise",
         [](const fs::path&) { return std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'); },
         false},
        {"database with a broken page", SqliteFileWithBrokenPage, false},
        {"database with someone else's prefs table", SqliteFileWithForeignTable, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the count of files moved aside starts from zero.
        TempDir caseDir;
        const fs::path store = caseDir / "prefs.db";
        const std::string bytes = c.contents(caseDir / "scratch.db");
        // Leaves only the store's own files in the folder. The cases that never made a scratch
        // file are fine too, since fs::remove just returns false when there is nothing to remove.
        fs::remove(caseDir / "scratch.db");
        WriteBytes(store, bytes);
        const std::string wal = "not a log either";
        if (c.withWal) WriteBytes(caseDir / "prefs.db-wal", wal);
        ClearCapturedLogs();

        auto opened = PrefsStore::Open(store);
        ASSERT_NE(opened, nullptr) << CapturedLogs();

        std::vector<std::string> aside;
        // Counts the main files moved aside. The log and shared-memory files carry the same prefix
        // and are left out, so one damaged store gives exactly one name.
        for (const auto& name : FileNames(caseDir.Path()))
            if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                aside.push_back(name);
        ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(FileNames(caseDir.Path()));
        // The damaged file has to be kept byte for byte, so whatever it held can still be
        // examined.
        EXPECT_EQ(ReadBytes(caseDir / aside[0]), bytes);
        if (c.withWal) {
            // The log must take the new name of its database plus "-wal"; left under the old name
            // it would lie beside the fresh store.
            EXPECT_EQ(ReadBytes(caseDir / (aside[0] + "-wal")), wal);
        }

        const std::string logs = CapturedLogs();
        EXPECT_NE(logs.find(store.string()), std::string::npos) << logs;
        EXPECT_NE(logs.find(aside[0]), std::string::npos) << logs;
        // One line has to carry both the original path and the new name, as every logged line ends
        // in a newline.
        EXPECT_EQ(std::count(logs.begin(), logs.end(), '\n'), 1) << logs;

        opened->SetString("after", "works");
        ASSERT_TRUE(opened->Save());
        // The first store must be closed before the second opens, because a file still held by a
        // store is refused.
        opened.reset();
        auto reopened = PrefsStore::Open(store);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetString("after"), "works");
    }
}

// Overwrites, inside the key index's own pages only, one stored key with its neighbour: every page stays
// well formed and in order, but the index no longer agrees with the table.
void BreakKeyIndex(const fs::path& file, const std::string& key, const std::string& replacement) {
    // One entry of the form "root page|page size", such as "3|4096". The index is the one SQLite
    // creates by itself for the TEXT PRIMARY KEY.
    std::vector<std::string> pageInfo;
    {
        RawDb raw(file);
        pageInfo = raw.Rows(
            "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema WHERE type = "
            "'index'");
    }
    // Exactly one index is expected; with more, the page to damage would be ambiguous.
    ASSERT_EQ(pageInfo.size(), 1u);
    const auto bar = pageInfo[0].find('|');
    const std::size_t root = std::stoul(pageInfo[0].substr(0, bar));
    const std::size_t pageSize = std::stoul(pageInfo[0].substr(bar + 1));
    std::string bytes = ReadBytes(file);
    // Pages are numbered from 1, so page n starts at (n - 1) * pageSize. For root 3 and size 4096
    // the search starts at 8192 and the hit must lie below 12288. Starting at the index page keeps
    // the table's own copy of the key from being changed on an earlier page.
    const std::size_t at = bytes.find(key, (root - 1) * pageSize);
    ASSERT_LT(at, root * pageSize) << "the key is not on the index's root page";
    // The replacement must be as long as the key, as "key16" is for "key17". A different length
    // would break the surrounding records and give a cruder kind of damage.
    bytes.replace(at, replacement.size(), replacement);
    WriteBytes(file, bytes);
}

TEST_F(PrefsStoreTest, AnIndexThatDisagreesWithItsTableIsDamageAndTheTableIsRecovered) {
    {
        auto store = OpenStore();
        // Fifty keys, key10 to key59, all of the same length and few enough for the index to fit
        // on its root page, which BreakKeyIndex checks.
        for (int i = 10; i < 60; ++i)
            store->SetString("key" + std::to_string(i), "value " + std::to_string(i));
        ASSERT_TRUE(store->Save());
    }
    BreakKeyIndex(file, "key17", "key16");
    {
        RawDb raw(file);
        // quick_check does not compare index contents with the table, while integrity_check does.
        // The two results together show that the file has just the damage meant here, which the
        // quicker check would miss.
        ASSERT_EQ(raw.Rows("PRAGMA quick_check"), std::vector<std::string>{"ok"}) << "the damage hides";
        ASSERT_NE(raw.Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }

    auto store = OpenStore();
    std::vector<std::string> aside;
    for (const auto& name : FileNames(dir.Path()))
        if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            aside.push_back(name);
    ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(FileNames(dir.Path()));
    const std::string logs = CapturedLogs();
    EXPECT_EQ(std::count(logs.begin(), logs.end(), '\n'), 1) << logs;
    // The table itself is intact, so all fifty rows must be recovered, including key17, whose
    // index entry was overwritten.
    EXPECT_NE(logs.find("50 entries"), std::string::npos) << logs;
    EXPECT_NE(logs.find(aside[0]), std::string::npos) << logs;

    // Every entry came back, and the fresh file holds them with a sound index.
    for (int i = 10; i < 60; ++i)
        EXPECT_EQ(store->GetString("key" + std::to_string(i)), "value " + std::to_string(i)) << i;
    store.reset();
    RawDb raw(file);
    EXPECT_EQ(raw.Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    // A lookup by key goes through the index, so this would find no row if the broken index had
    // been carried over.
    EXPECT_EQ(raw.Rows("SELECT value FROM prefs WHERE key = 'key17'"), std::vector<std::string>{"value 17"});
}

TEST_F(PrefsStoreTest, TheLogStaysSmallOverManySaves) {
    auto store = OpenStore();
    // A document of a few pages, different at every save (SQLite skips pages that did not change).
    for (int i = 0; i < 400; ++i) {
        // Repeats one letter for 12 KiB and moves to the next letter at each save: i = 25 gives
        // 'z', i = 26 'a' again. Over 400 saves nearly 5 MB pass through the log.
        store->SetString("document", std::string(12 * 1024, static_cast<char>('a' + i % 26)));
        store->SetInt("saves", i);
        ASSERT_TRUE(store->Save());
    }
    // Measured while the store is open, because SQLite normally removes the log when the last
    // connection closes. The limit has room for only about ten of these documents, so the store
    // has to keep resetting its log.
    EXPECT_LT(fs::file_size(WithWal(file)), 128u * 1024)
        << "the automatic checkpoint alone lets it reach megabytes";
}

// Fills the disk with one file until not a byte more fits.
void FillDisk(const fs::path& filler) {
    std::FILE* out = std::fopen(filler.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // Without a buffer, each fwrite goes straight to the disk and its return value shows whether
    // the data fitted. With one, the failure would show up only at a later flush.
    std::setvbuf(out, nullptr, _IONBF, 0);
    const std::string block(4096, 'f');
    // Whole blocks fill most of the disk quickly; the single bytes after them use up what is left
    // of the last block.
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
    }
    while (std::fwrite("f", 1, 1, out) == 1) {
    }
    std::fclose(out);
}

TEST_F(PrefsStoreTest, AFullDiskIsReportedOnceAndTheProgressSavedWhenThereIsRoomAgain) {
    ck::testing::SmallDisk disk(512 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Problem();
    const fs::path store = disk / "prefs.db";
    auto opened = PrefsStore::Open(store);
    ASSERT_NE(opened, nullptr) << CapturedLogs();
    opened->SetInt("level", 1);
    // Saved while there is room, so the failures below hit a store that has already worked.
    ASSERT_TRUE(opened->Save());
    FillDisk(disk / "filler");
    ClearCapturedLogs();

    // Each level's save fails for want of room; the player is told once, and the latest state is kept.
    for (int level = 2; level <= 6; ++level) {
        opened->SetInt("level", level);
        opened->SetString("document", std::string(64 * 1024, static_cast<char>('a' + level)));
        EXPECT_FALSE(opened->Save());
        EXPECT_TRUE(opened->IsDirty());
    }
    std::string logs = CapturedLogs();
    EXPECT_EQ(std::count(logs.begin(), logs.end(), '\n'), 1) << logs;
    EXPECT_NE(logs.find("disk is full"), std::string::npos) << logs;
    EXPECT_EQ(opened->GetInt("level"), 6);

    fs::remove(disk / "filler");
    ClearCapturedLogs();
    // One save with no new assignment must write everything outstanding, and the log says that
    // saving works again.
    EXPECT_TRUE(opened->Save());
    EXPECT_NE(CapturedLogs().find("saved again"), std::string::npos) << CapturedLogs();
    opened.reset();
    auto reopened = PrefsStore::Open(store);
    ASSERT_NE(reopened, nullptr) << CapturedLogs();
    EXPECT_EQ(reopened->GetInt("level"), 6);
    // Level 6 was the last, so the document consists of 'a' + 6, the letter g.
    EXPECT_EQ(reopened->GetString("document"), std::string(64 * 1024, 'a' + 6));
}

TEST_F(PrefsStoreTest, ASecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses) {
    auto first = OpenStore();
    first->SetInt("coins", 10);
    ASSERT_TRUE(first->Save());
    // Damaged or not, a file that another game has open is left alone.
    ClearCapturedLogs();
    // The first store is still alive, so opening the file again must give null. The loop below
    // makes sure that the refusal is not mistaken for damage and the file renamed under its owner.
    EXPECT_EQ(PrefsStore::Open(file), nullptr);
    EXPECT_NE(CapturedLogs().find("in use by another running game"), std::string::npos) << CapturedLogs();
    for (const auto& name : FileNames(dir.Path()))
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;

    // Destroying the first store releases the file, and the second then reads what the first had
    // committed.
    first.reset();
    auto second = OpenStore();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetInt("coins"), 10);
}

TEST_F(PrefsStoreTest, AReadOnlyFolderPlaysWithTheStoredStateAndSaysOnceThatNothingIsSaved) {
    struct Case {
        const char* name;
        // Leaves the store in the folder as a game would: closed cleanly, killed, or never there.
        std::function<void(const fs::path& store)> leave;
        int coins;
    } cases[] = {
        {"closed cleanly",
         [](const fs::path& store) {
             auto s = PrefsStore::Open(store);
             s->SetInt("coins", 7);
             ASSERT_TRUE(s->Save());
         },
         7},
        {"killed with its log in place",
         [](const fs::path& store) {
             // Plain SQLite stands in for the killed game, since destroying a PrefsStore would
             // close the file in good order.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
             sqlite3_exec(
                 db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                 "value); INSERT INTO prefs VALUES('coins', 'int', 9)",
                 nullptr, nullptr, nullptr);
             // Without this, closing the last connection would copy the log into the database and
             // delete it. With it, the row with 9 coins stays in the log, and the store must read
             // it from there although it cannot write to the folder.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             sqlite3_close(db);
             ASSERT_TRUE(fs::exists(WithWal(store)));
         },
         9},
        {"never saved", [](const fs::path&) {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ck::testing::SmallDisk disk(1024 * 1024);
        if (!disk.Mounted()) GTEST_SKIP() << disk.Problem();
        const fs::path store = disk / "prefs.db";
        c.leave(store);
        // Taken before the disk turns read-only and compared at the end, so a lock, log or renamed
        // file left behind would show up.
        const std::vector<std::string> before = FileNames(disk.Path());
        ASSERT_TRUE(disk.SetReadOnly(true));
        ClearCapturedLogs();

        auto opened = PrefsStore::Open(store);
        ASSERT_NE(opened, nullptr) << CapturedLogs();
        EXPECT_TRUE(opened->ReadOnly());
        // The case that never saved has no key at all, so GetInt gives its own default of 0.
        EXPECT_EQ(opened->GetInt("coins"), c.coins);
        opened->SetInt("coins", 100);
        // On a read-only store Save returns true although nothing reaches the disk, so callers do
        // not treat it as a failure to retry. The new value lives in memory until the store
        // closes.
        EXPECT_TRUE(opened->Save());
        EXPECT_TRUE(opened->Save());
        EXPECT_EQ(opened->GetInt("coins"), 100);
        const std::string logs = CapturedLogs();
        EXPECT_EQ(std::count(logs.begin(), logs.end(), '\n'), 1) << logs;
        EXPECT_NE(logs.find("nothing will be saved"), std::string::npos) << logs;
        opened.reset();
        EXPECT_EQ(FileNames(disk.Path()), before);
        ASSERT_TRUE(disk.SetReadOnly(false));
    }
}

TEST_F(PrefsStoreTest, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
    // SQLite takes a file of zero bytes for an empty database, so this must not go down the path
    // for damaged files.
    WriteBytes(file, "");
    auto store = OpenStore();
    store->SetInt("i", 1);
    EXPECT_TRUE(store->Save());
    // Listed while the store is open, hence the log, shared-memory and lock files beside the
    // database. No name with "damaged" may appear among them.
    EXPECT_EQ(FileNames(dir.Path()),
              (std::vector<std::string>{"prefs.db", "prefs.db-shm", "prefs.db-wal", "prefs.db.lock"}));
    EXPECT_EQ(CapturedLogs(), "");
}

TEST_F(PrefsStoreTest, RowsThatDoNotMatchTheirTypeAreSkippedAndKept) {
    {
        auto store = OpenStore();
        store->SetInt("good", 1);
        ASSERT_TRUE(store->Save());
    }
    {
        RawDb raw(file);
        // Three rows the store cannot represent: text under the type int, 1099511627776, which is
        // 2 to the power 40 and beyond a 32-bit int, and a type name it does not know.
        raw.Exec(
            "INSERT INTO prefs VALUES('text as int', 'int', 'abc'), ('too big', 'int', 1099511627776), "
            "('unknown type', 'blob', 1)");
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("good"), 1);
    for (const char* key : {"text as int", "too big", "unknown type"}) {
        // A skipped row counts as absent to the game, but its key must be named in the log.
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_NE(CapturedLogs().find(key), std::string::npos) << key;
    }
    store->SetInt("good", 2);
    ASSERT_TRUE(store->Save());
    store.reset();
    RawDb raw(file);
    // The good row and the three skipped ones: a commit may touch only the keys that changed,
    // never rewrite the table from memory.
    EXPECT_EQ(raw.Rows("SELECT count(*) FROM prefs"), std::vector<std::string>{"4"});
    for (const auto& name : FileNames(dir.Path()))
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

TEST_F(PrefsStoreTest, OpenCreatesTheFoldersAndRefusesWhatItCannotOpen) {
    auto nested = PrefsStore::Open(dir / "a" / "b" / "prefs.db");
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(fs::exists(dir / "a" / "b" / "prefs.db"));

    // A folder where the file should be cannot be opened; it is not damage, so nothing is moved.
    fs::create_directories(dir / "taken");
    // The refusal must leave the folder in place under its own name, unlike a damaged file, which
    // is renamed.
    EXPECT_EQ(PrefsStore::Open(dir / "taken"), nullptr);
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_NE(CapturedLogs().find("cannot open"), std::string::npos) << CapturedLogs();
}

TEST_F(PrefsStoreTest, TheCurrentStoreIsInMemoryUntilOneIsInstalled) {
    // The current store is shared by the whole program, so the test first puts it into a known
    // state. An empty path marks a store that lives in memory only.
    SetPreferences(nullptr);
    EXPECT_TRUE(Preferences().Path().empty());
    Preferences().SetInt("i", 1);

    SetPreferences(OpenStore());
    EXPECT_EQ(Preferences().Path(), file);
    // Installing a store replaces the current one outright; the value set in the one before is not
    // carried over.
    EXPECT_FALSE(Preferences().HasKey("i"));

    // Gives up the file store before the fixture removes its folder, and leaves later tests with
    // one in memory.
    SetPreferences(nullptr);
    EXPECT_TRUE(Preferences().Path().empty());
}

}  // namespace
}  // namespace ck
