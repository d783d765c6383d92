// The preferences store: typed values by key, held in memory and committed to one SQLite file.
//
// Every value lives in memory; setters only change memory and mark the key dirty. `Save` commits all
// dirty keys and deletions in one transaction (WAL journal, synchronous FULL, so a commit that returned
// survives a killed process and a power loss); the log is checkpointed every few saves, so it stays
// tens of kilobytes. Setting a key to the value and type it already holds leaves it clean, and a `Save` with
// nothing dirty does not touch the file.
//
// One process at a time: an open store holds an exclusive lock on "<file>.lock" until it is destroyed
// (the kernel drops it when the process dies). A second game on the same data folder would otherwise
// overwrite the first one's progress with its own.
//
// Reading is type-strict: a key that holds an int reads as the default through GetString or GetFloat.
//
// The file has one table, `prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)`, with `type` one of
// 'int', 'float', 'string' and the value stored as a native INTEGER, REAL or TEXT, so the sqlite3 shell
// shows documents as they are.
//
// Not thread-safe: use it from the main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ck {

class PrefsStore {
public:
    // The store's file name inside the data folder.
    static constexpr std::string_view FileName = "prefs.db";

    // A store that keeps nothing beyond the process (tests, tools); Save still runs its transaction.
    static std::unique_ptr<PrefsStore> InMemory();

    // Opens the store file, creating it and its folders if needed. A file that is not a database, or is
    // damaged (a full integrity check, indexes included), is moved aside together with its -wal/-shm
    // files to "<file>.damaged-<UTC time>" (never deleted), and a fresh store is started in its place
    // with every entry that can still be read from the damaged table; one error message names both paths
    // and the entries recovered.
    //
    // A store in a folder that cannot be written (a read-only mount, no permission) opens read-only: it
    // holds the stored values, takes changes in memory, and Save keeps them there; one warning says so.
    //
    // Returns null, after logging why, when no store can be opened there at all (another running game
    // holds it, no permission to read, disk error, a damaged file that cannot be moved aside).
    [[nodiscard]] static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);

    // Closes the file without saving: whoever wants the pending changes kept calls Save first.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    // SQLite has no NaN: a NaN is kept in memory but stored as NULL, which reads back as an absent key.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last successful Save in one transaction. On failure it logs the
    // reason, rolls back, keeps every change pending (the next Save tries again) and returns false. A full
    // disk is logged once, however many saves fail on it, and once more when a save succeeds again.
    // A read-only store commits nothing and returns true: it said at open that nothing will be saved.
    [[nodiscard]] bool Save();

    // Whether there are changes that Save has not committed yet.
    bool IsDirty() const;
    // Whether the store was opened from a folder it cannot write: nothing reaches the file.
    bool ReadOnly() const { return readOnly; }
    // Transactions committed since the store was opened.
    std::uint64_t Commits() const { return commits; }
    // The store file; empty for an in-memory store.
    const std::filesystem::path& Path() const { return path; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Statements;

    using Values = std::map<std::string, Value, std::less<>>;

    PrefsStore();
    // Opens `target` (a file path, or ":memory:") and loads every row. Sets `damaged` when the file
    // opened but is not a readable store, as opposed to not being reachable at all.
    // A file this process may only read sets `readOnly` and fails.
    bool Connect(const std::string& target, bool& damaged, std::string& error);
    bool LoadRows(bool& damaged, std::string& error);
    // Loads every row of a store that cannot be written, then lets the file go.
    bool ConnectReadOnly(bool& damaged, std::string& error);
    // Reads every row of `from` into `into`; rows that do not match their type are counted in `skipped`
    // (and logged when `warn`). Returns the SQLite code that ended the scan (SQLITE_DONE: all read).
    int ReadRows(sqlite3* from, Values& into, bool warn, int& skipped) const;
    // Marks every entry still readable in the damaged file `aside` as a change of this fresh store and
    // commits them; returns how many there were.
    std::size_t Recover(const std::filesystem::path& aside);
    void Disconnect(bool keepJournal);
    void Put(std::string_view key, Value value);
    std::string Describe() const;

    std::filesystem::path path;
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    Values values;
    std::set<std::string, std::less<>> dirty;    // keys to write
    std::set<std::string, std::less<>> deleted;  // keys to delete
    bool clearAll = false;                       // delete every row before the rest
    std::uint64_t commits = 0;
    int lockFd = -1;
    bool readOnly = false;
    bool diskFull = false;  // the last save failed for want of space, and said so
};

// The store the game reads and writes. If nobody installed one, an in-memory store is created on first use.
PrefsStore& Preferences();
// Installs the game's store (null: a fresh in-memory store on the next use). The previous one is closed
// without saving.
void SetPreferences(std::unique_ptr<PrefsStore> store);

}  // namespace ck
