// The SQLite-backed preferences store and the process-wide current store.
#include "engine/platform/prefs_store.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace ck {
namespace fs = std::filesystem;

namespace {

// Long enough to ride out a checkpoint by another connection, short enough not to hang a start-up.
constexpr int kBusyTimeoutMs = 2000;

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
    bool damaged = false;
    std::string error;
    if (store->Connect(file.string(), damaged, error)) return store;
    store->Disconnect(true);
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
    log->error("the preferences store '{}' is unreadable ({}); kept it as '{}' and started a fresh store",
               file.string(), error, aside.string());

    store.reset(new PrefsStore());
    store->path = file;
    if (!store->Connect(file.string(), damaged, error)) {
        store->Disconnect(true);
        log->error("cannot create a fresh preferences store '{}': {}", file.string(), error);
        return nullptr;
    }
    return store;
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
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Everything up to the switch to the write-ahead log only reads, except creating the table in a file
    // that lacks it: a file found unreadable is moved aside exactly as it was.
    std::string check;
    if ((rc = Run(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return failed(rc, false);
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
    return true;
}

bool PrefsStore::LoadRows(bool& damaged, std::string& error) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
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
                values.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
                continue;
            }
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values.insert_or_assign(std::move(key),
                                    Value(static_cast<float>(sqlite3_column_double(select, 2))));
            continue;
        } else if (type == "string" && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values.insert_or_assign(
                std::move(key),
                Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)))));
            continue;
        }
        // One odd row is no reason to give up the rest: it stays in the file, unread, until overwritten.
        Log("prefs")->warn("'{}': ignored the entry '{}' (type '{}' does not match its stored value)",
                           Describe(), key, type);
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        damaged = IsDamage(rc, true);
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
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
    if (!IsDirty()) return true;
    auto& s = *statements;
    std::string error;
    auto fail = [&](std::string_view step, std::string_view key) {
        if (!sqlite3_get_autocommit(db)) {
            std::string ignored;
            StepOnce(db, s.rollback, ignored);
        }
        Log("prefs")->error("'{}': saving failed at {}{}{}: {}; the changes stay pending", Describe(), step,
                            key.empty() ? "" : " of ", key, error);
        return false;
    };

    if (StepOnce(db, s.begin, error) != SQLITE_DONE) return fail("the start of the transaction", {});
    if (clearAll && StepOnce(db, s.deleteAll, error) != SQLITE_DONE) return fail("deleting every key", {});
    for (const auto& key : deleted) {
        BindText(s.deleteOne, 1, key);
        if (StepOnce(db, s.deleteOne, error) != SQLITE_DONE) return fail("deleting", key);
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
        if (StepOnce(db, s.upsert, error) != SQLITE_DONE) return fail("writing", key);
    }
    if (StepOnce(db, s.commit, error) != SQLITE_DONE) return fail("the commit", {});

    dirty.clear();
    deleted.clear();
    clearAll = false;
    ++commits;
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
