// The SQLite-backed preferences store and the process-wide current store.
#include "engine/platform/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace ck {
namespace fs = std::filesystem;

namespace {

// Long enough to ride out a checkpoint by another connection, short enough not to hang a start-up.
constexpr int kBusyTimeoutMs = 2000;

// The log is checkpointed once it holds this many pages (a few saves of a few documents) instead of
// SQLite's thousand, and cut back to the size limit when it restarts: it stays tens of kilobytes for a
// store of that size rather than growing to megabytes, and a log that stays allocated lets saves go on
// when the disk fills up. Checkpointing after every save would add a sync of the file to each.
constexpr int kCheckpointPages = 16;
constexpr int kJournalSizeLimit = 64 * 1024;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";

const char* TypeName(int index) {
    static constexpr const char* names[] = {"int", "float", "string"};
    return names[index];
}

// Codes that mean "this file is not a store we can read", as opposed to "we cannot get at the file".
bool IsDamage(int rc, bool schemaStep) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || (schemaStep && primary == SQLITE_ERROR);
}

bool IsDiskFull(sqlite3* db, int rc) {
    const int error = sqlite3_system_errno(db);
    return (rc & 0xff) == SQLITE_FULL || error == ENOSPC || error == EDQUOT;
}

// Errors of a folder that exists but that this process may not write.
bool IsNotWritable(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

// "file:" URI of a path, for SQLite's query parameters.
std::string FileUri(const fs::path& file, std::string_view query) {
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + std::string(query);
}

std::string UtcStamp() {
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Renames the store file and its journal files to "<file>.damaged-<stamp>[.n]"; returns the new name of the
// store file, or empty (with `error` set) if the store file could not be moved. The journal files must go
// with it: a fresh database would otherwise replay the old write-ahead log.
fs::path MoveAside(const fs::path& file, std::string& error) {
    std::error_code ec;
    const std::string base = ".damaged-" + UtcStamp();
    fs::path aside = WithSuffix(file, base);
    for (int n = 1; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n)
        aside = WithSuffix(file, base + "." + std::to_string(n));
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* journal : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(file, journal);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(aside, journal), ec);
        if (ec) {
            error = "moved the file but not its " + std::string(journal) + " file: " + ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace

struct PrefsStore::Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteOne = nullptr;
    sqlite3_stmt* deleteAll = nullptr;

    ~Statements() {
        for (auto* s : {begin, commit, rollback, upsert, deleteOne, deleteAll})
            sqlite3_finalize(s);
    }

    int Prepare(sqlite3* db) {
        struct Item {
            sqlite3_stmt** target;
            const char* sql;
        };
        const Item items[] = {
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
            {&upsert,
             "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&deleteOne, "DELETE FROM prefs WHERE key = ?1"},
            {&deleteAll, "DELETE FROM prefs"},
        };
        for (const auto& item : items) {
            int rc = sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.target, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }
};

namespace {

// Runs a statement to completion; the text of the first column of the first row goes to `firstValue`.
int Run(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const auto* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Steps a prepared statement once and readies it for the next use. Keeps the error text, which reset
// would otherwise be free to replace.
int StepOnce(sqlite3* db, sqlite3_stmt* stmt, std::string& error) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(db);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    Disconnect(false);
    if (lockFd >= 0) ::close(lockFd);  // releases the lock, after the last write
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    bool damaged = false;
    std::string error;
    if (!store->Connect(":memory:", damaged, error)) {
        // Only an out-of-memory SQLite gets here; nothing sensible can run without a store.
        Log("prefs")->critical("cannot create an in-memory preferences store: {}", error);
        std::abort();
    }
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file) {
    auto log = Log("prefs");
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            log->error("cannot create the folder '{}' for the preferences store: {}",
                       file.parent_path().string(), ec.message());
            return nullptr;
        }
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->path = file;

    // The lock comes first: nothing, not even moving a damaged file aside, happens to a store that
    // another running game has open.
    const std::string lockFile = WithSuffix(file, ".lock").string();
    store->lockFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (store->lockFd < 0 && IsNotWritable(errno)) {
        store->readOnly = true;
        // A lock file left by an earlier run can still be taken for reading.
        store->lockFd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    } else if (store->lockFd < 0) {
        log->error("cannot open the preferences store '{}': cannot create its lock file '{}': {}",
                   file.string(), lockFile, std::strerror(errno));
        return nullptr;
    }
    if (store->lockFd >= 0 && ::flock(store->lockFd, (store->readOnly ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            log->error(
                "the preferences store '{}' is in use by another running game (it holds '{}'); close that "
                "one first, or give this one its own --data-dir",
                file.string(), lockFile);
        else
            log->error("cannot lock the preferences store '{}' ('{}'): {}", file.string(), lockFile,
                       std::strerror(errno));
        return nullptr;
    }

    bool damaged = false;
    std::string error;
    if (!store->readOnly) {
        if (store->Connect(file.string(), damaged, error)) return store;
        store->Disconnect(true);
    }
    if (store->readOnly) {
        if (!store->ConnectReadOnly(damaged, error)) {
            log->error(
                "cannot read the preferences store '{}' (its folder cannot be written, so it cannot "
                "be moved aside either): {}",
                file.string(), error);
            return nullptr;
        }
        log->warn(
            "the preferences store '{}' cannot be written: playing with the progress it holds, but "
            "nothing will be saved",
            file.string());
        return store;
    }
    if (!damaged) {
        log->error("cannot open the preferences store '{}': {}", file.string(), error);
        return nullptr;
    }

    std::string moveError;
    fs::path aside = MoveAside(file, moveError);
    if (aside.empty()) {
        log->error(
            "the preferences store '{}' is unreadable ({}) and could not be moved aside ({}); left it as it "
            "is",
            file.string(), error, moveError);
        return nullptr;
    }

    // The fresh store keeps the lock the damaged one was opened under.
    std::unique_ptr<PrefsStore> fresh(new PrefsStore());
    fresh->path = file;
    fresh->lockFd = std::exchange(store->lockFd, -1);
    std::string freshError;
    if (!fresh->Connect(file.string(), damaged, freshError)) {
        fresh->Disconnect(true);
        log->error(
            "the preferences store '{}' is unreadable ({}); kept it as '{}' but cannot create a fresh "
            "store: {}",
            file.string(), error, aside.string(), freshError);
        return nullptr;
    }
    const std::size_t recovered = fresh->Recover(aside);
    log->error(
        "the preferences store '{}' is unreadable ({}); kept it as '{}' and started a fresh store with the "
        "{} "
        "{} still readable in it",
        file.string(), error, aside.string(), recovered, recovered == 1 ? "entry" : "entries");
    return fresh;
}

std::size_t PrefsStore::Recover(const fs::path& aside) {
    sqlite3* old = nullptr;
    // Read-only, and no checkpoint on close: the damaged file and its log stay exactly as they were.
    int rc =
        sqlite3_open_v2(aside.string().c_str(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Values found;
    if (rc == SQLITE_OK) {
        sqlite3_db_config(old, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int skipped = 0;
        // Whatever ends the scan (the damage itself, most likely), the rows read up to it are kept.
        ReadRows(old, found, false, skipped);
    }
    sqlite3_close_v2(old);
    for (auto& [key, value] : found)
        Put(key, std::move(value));
    // Not committed now, the entries stay pending for the first save.
    if (!found.empty()) (void)Save();
    return found.size();
}

bool PrefsStore::ConnectReadOnly(bool& damaged, std::string& error) {
    damaged = false;
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;  // nothing stored yet, and nothing can be
    // A store in WAL mode is read through its -shm file; where that cannot be made (a read-only folder
    // after a clean exit removed it), the file alone holds every commit and is read as immutable.
    int rc = sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string check;
    if (rc == SQLITE_OK) rc = Run(db, "PRAGMA integrity_check", &check);
    if (rc != SQLITE_OK && !fs::exists(WithSuffix(path, "-wal"), ec)) {
        Disconnect(true);
        rc = sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) rc = Run(db, "PRAGMA integrity_check", &check);
    }
    if (rc == SQLITE_OK && check != "ok") {
        error = "integrity check: " + check;
        damaged = true;
    } else if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        damaged = IsDamage(rc, false);
    } else {
        std::string tables;
        rc = Run(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &tables);
        int skipped = 0;
        if (rc == SQLITE_OK && tables == "1" && (rc = ReadRows(db, values, true, skipped)) != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            damaged = IsDamage(rc, true);
        } else if (rc != SQLITE_OK && rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
        }
    }
    Disconnect(true);
    return error.empty();
}

bool PrefsStore::Connect(const std::string& target, bool& damaged, std::string& error) {
    damaged = false;
    int rc = sqlite3_open_v2(target.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto failed = [&](int code, bool schemaStep) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        damaged = IsDamage(code, schemaStep);
        return false;
    };
    if (rc != SQLITE_OK) return failed(rc, false);
    if (target != ":memory:" && sqlite3_db_readonly(db, "main") == 1) {
        // A file this process may not write (another user's, a read-only file) is read another way.
        readOnly = true;
        error = "the file cannot be written";
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Everything up to the switch to the write-ahead log only reads, except creating the table in a file
    // that lacks it: a file found unreadable is moved aside exactly as it was.
    // The full check: the quick one misses an index that disagrees with its table, which breaks lookups
    // and every later write of the keys it lost.
    std::string check;
    if ((rc = Run(db, "PRAGMA integrity_check", &check)) != SQLITE_OK) return failed(rc, false);
    if (check != "ok") {
        error = "integrity check: " + check;
        damaged = true;
        return false;
    }
    if ((rc = Run(db, kCreateTable)) != SQLITE_OK) return failed(rc, true);
    if (!LoadRows(damaged, error)) return false;
    statements = std::make_unique<Statements>();
    if ((rc = statements->Prepare(db)) != SQLITE_OK) return failed(rc, true);

    std::string mode;
    if ((rc = Run(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failed(rc, false);
    if (mode != "wal" && target != ":memory:")
        Log("prefs")->warn("'{}' cannot use a write-ahead log here; journal mode is '{}'", target, mode);
    if ((rc = Run(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return failed(rc, false);
    const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit);
    if ((rc = Run(db, limit.c_str())) != SQLITE_OK) return failed(rc, false);
    if ((rc = sqlite3_wal_autocheckpoint(db, kCheckpointPages)) != SQLITE_OK) return failed(rc, false);
    return true;
}

bool PrefsStore::LoadRows(bool& damaged, std::string& error) {
    int skipped = 0;
    int rc = ReadRows(db, values, true, skipped);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        damaged = IsDamage(rc, true);
    }
    return rc == SQLITE_DONE;
}

int PrefsStore::ReadRows(sqlite3* from, Values& into, bool warn, int& skipped) const {
    sqlite3_stmt* select = nullptr;
    // The table itself, not its key index: after damage to the index the table may still hold it all.
    int rc = sqlite3_prepare_v2(from, "SELECT key, type, value FROM prefs NOT INDEXED", -1, &select, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(select);
        if (rc != SQLITE_ROW) break;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        std::string_view type = typeText ? typeText : "";
        int storage = sqlite3_column_type(select, 2);
        if (type == "int" && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                into.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
                continue;
            }
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            into.insert_or_assign(std::move(key),
                                  Value(static_cast<float>(sqlite3_column_double(select, 2))));
            continue;
        } else if (type == "string" && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            into.insert_or_assign(
                std::move(key),
                Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)))));
            continue;
        }
        // One odd row is no reason to give up the rest: it stays in the file, unread, until overwritten.
        ++skipped;
        if (warn)
            Log("prefs")->warn("'{}': ignored the entry '{}' (type '{}' does not match its stored value)",
                               Describe(), key, type);
    }
    sqlite3_finalize(select);
    return rc;
}

void PrefsStore::Disconnect(bool keepJournal) {
    statements.reset();
    if (!db) return;
    // A checkpoint on close would copy a possibly bad log into the file we are about to keep as evidence.
    if (keepJournal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    db = nullptr;
}

std::string PrefsStore::Describe() const {
    return path.empty() ? std::string("in-memory preferences") : path.string();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it != values.end())
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Put(key, Value(value));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, Value(value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

void PrefsStore::Put(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it != values.end() && it->second.index() == value.index()) {
        // Floats compare by bits: 0.0 and -0.0 are different values, a NaN equals itself.
        bool same = std::holds_alternative<float>(value)
                        ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                              std::bit_cast<std::uint32_t>(std::get<float>(it->second))
                        : value == it->second;
        if (same) return;
    }
    if (it == values.end())
        it = values.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (auto d = deleted.find(key); d != deleted.end()) deleted.erase(d);
    dirty.insert(it->first);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    if (auto d = dirty.find(key); d != dirty.end()) dirty.erase(d);
    deleted.insert(it->first);
    values.erase(it);
}

void PrefsStore::DeleteAll() {
    values.clear();
    dirty.clear();
    deleted.clear();
    // Also removes rows that were never loaded because they could not be read.
    clearAll = true;
}

bool PrefsStore::IsDirty() const {
    return clearAll || !dirty.empty() || !deleted.empty();
}

bool PrefsStore::Save() {
    if (!IsDirty() || readOnly) return true;
    auto& s = *statements;
    std::string error;
    auto fail = [&](int rc, std::string_view step, std::string_view key) {
        const bool full = IsDiskFull(db, rc);
        if (!sqlite3_get_autocommit(db)) {
            std::string ignored;
            StepOnce(db, s.rollback, ignored);
        }
        if (full && diskFull) return false;  // said already; the player hears it once, not at every level
        diskFull = full;
        if (full)
            Log("prefs")->error(
                "'{}': the disk is full ({}); the progress is kept in memory and saved as soon as there is "
                "room again",
                Describe(), error);
        else
            Log("prefs")->error("'{}': saving failed at {}{}{}: {}; the changes stay pending", Describe(),
                                step, key.empty() ? "" : " of ", key, error);
        return false;
    };

    int rc = StepOnce(db, s.begin, error);
    if (rc != SQLITE_DONE) return fail(rc, "the start of the transaction", {});
    if (clearAll && (rc = StepOnce(db, s.deleteAll, error)) != SQLITE_DONE)
        return fail(rc, "deleting every key", {});
    for (const auto& key : deleted) {
        BindText(s.deleteOne, 1, key);
        if ((rc = StepOnce(db, s.deleteOne, error)) != SQLITE_DONE) return fail(rc, "deleting", key);
    }
    for (const auto& key : dirty) {
        const Value& value = values.find(key)->second;
        BindText(s.upsert, 1, key);
        sqlite3_bind_text(s.upsert, 2, TypeName(static_cast<int>(value.index())), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value))
            sqlite3_bind_int(s.upsert, 3, *i);
        else if (const float* f = std::get_if<float>(&value))
            sqlite3_bind_double(s.upsert, 3, *f);
        else
            BindText(s.upsert, 3, std::get<std::string>(value));
        if ((rc = StepOnce(db, s.upsert, error)) != SQLITE_DONE) return fail(rc, "writing", key);
    }
    if ((rc = StepOnce(db, s.commit, error)) != SQLITE_DONE) return fail(rc, "the commit", {});

    dirty.clear();
    deleted.clear();
    clearAll = false;
    ++commits;
    if (std::exchange(diskFull, false))
        Log("prefs")->info("'{}': saved again, the progress is on disk", Describe());
    return true;
}

namespace {
std::unique_ptr<PrefsStore>& CurrentStore() {
    static std::unique_ptr<PrefsStore> current;
    return current;
}
}  // namespace

PrefsStore& Preferences() {
    auto& current = CurrentStore();
    if (!current) current = PrefsStore::InMemory();
    return *current;
}

void SetPreferences(std::unique_ptr<PrefsStore> store) {
    CurrentStore() = std::move(store);
}

}  // namespace ck
