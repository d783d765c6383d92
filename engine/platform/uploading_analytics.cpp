// The durable analytics queue and its uploader.
#include "engine/platform/uploading_analytics.h"

#include <algorithm>
#include <ctime>
#include <mutex>

#include <curl/curl.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/json_lines_analytics.h"

namespace ck {
namespace {

// AUTOINCREMENT: row ids never restart when the queue empties, so "delete up to this id" stays right.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)";

// The caller owns the returned connection and must close it; null means the reason has been
// logged. NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use
// one connection at the same time.
sqlite3* OpenQueue(const std::filesystem::path& file) {
    std::error_code error;
    // A failure here is not reported on its own: opening the file then fails and logs the error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Log("analytics")
            ->error("cannot open the analytics queue {}: {}", file.string(),
                    db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite can hand back a connection even when opening fails, and it must still be closed.
        // Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // The writer and the uploader both write to this file, one inserting and the other deleting. A
    // connection that finds it locked retries for up to 5 s before it reports busy.
    sqlite3_busy_timeout(db, 5000);
    // WAL with NORMAL: a killed process loses no committed event; the writer and the uploader each
    // have a connection and do not block each other.
    char* message = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &message) !=
            SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        Log("analytics")
            ->error("cannot set up the analytics queue {}: {}", file.string(),
                    message ? message : "unknown error");
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Takes the answer's body and drops it; without a write function curl would print it to standard
// output. Returning less than the full size would make curl fail the transfer.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// curl calls this during a transfer, and a non-zero result aborts it. That lets the destructor end
// a post early instead of waiting out timeoutMs.
int Abort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

}  // namespace

bool UploadingAnalytics::IsAllowedEndpoint(const std::string& endpoint) {
    auto after = [&](std::string_view scheme) -> std::optional<std::string_view> {
        if (endpoint.rfind(scheme, 0) != 0) return std::nullopt;
        return std::string_view(endpoint).substr(scheme.size());
    };
    if (auto rest = after("https://")) return !rest->empty() && rest->front() != '/';
    if (auto rest = after("http://")) {
        for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
            if (rest->rfind(host, 0) != 0) continue;
            const std::string_view tail = rest->substr(host.size());
            if (tail.empty() || tail.front() == ':' || tail.front() == '/') return true;
        }
    }
    return false;
}

UploadingAnalytics::UploadingAnalytics(Options o) : options(std::move(o)) {
    if (!options.clock) options.clock = [] { return std::chrono::system_clock::now(); };
    if (options.sessionId.empty()) options.sessionId = NewSessionId();
    // SQLite reads LIMIT 0 as no rows, which would leave the uploader idle for good, and a
    // negative limit as no limit at all.
    options.batchSize = std::max(options.batchSize, 1);
    // One initialisation serves every instance in the process, and it is finished before this
    // instance's uploader can start.
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

UploadingAnalytics::~UploadingAnalytics() {
    {
        // Set under the mutex so that no thread can test its wait condition, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // A separate atomic, because curl's progress callback and the uploader's loop read it without
    // holding the mutex.
    stop = true;
    wake.notify_all();
    uploadWake.notify_all();
    // The writer first tries to commit what is still pending, using db, so the connection is
    // closed only after this join. If a commit fails while stopping, the writer returns without
    // another try.
    if (writer.joinable()) writer.join();
    if (uploader.joinable()) uploader.join();
    sqlite3_close(db);
}

void UploadingAnalytics::Build(const AgentOptions&, const std::string& key) {
    if (built) return;
    db = OpenQueue(options.queueFile);
    // built stays false, so LogEvent drops events, Save returns true at once, and a later Build
    // may try again.
    if (!db) return;
    // Set before the threads start: Post reads the key without a lock.
    apiKey = key;
    built = true;
    writer = std::thread([this] { WriterLoop(); });
    if (!options.upload) return;
    // The writer is already running here, so a refused endpoint stops only the uploading.
    if (!IsAllowedEndpoint(options.endpoint)) {
        Log("analytics")
            ->error(
                "the analytics endpoint must be https://, or http:// on 127.0.0.1 or localhost; events stay "
                "queued in {}",
                options.queueFile.string());
        return;
    }
    uploader = std::thread([this] { UploaderLoop(); });
}

// built and sequence are used outside the mutex, so calls to LogEvent must not overlap each other
// or Build.
void UploadingAnalytics::LogEvent(const std::string& eventId, const EventParameters& parameters) {
    if (!built) return;
    nlohmann::ordered_json event;
    event["id"] = eventId;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters)
        params[name] = value;
    event["parameters"] = std::move(params);
    event["time"] = IsoUtcTime(options.clock());
    event["session"] = options.sessionId;
    // Incremented before use: session "abc" numbers its events "abc-1", "abc-2" and so on.
    event["eventId"] = options.sessionId + "-" + std::to_string(++sequence);
    // Invalid UTF-8 is replaced by U+FFFD; the default handler would throw. The text is built
    // before the lock is taken, so the mutex is held only for the push.
    std::string body = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(body));
        ++handedOver;
    }
    wake.notify_one();
}

bool UploadingAnalytics::Save() {
    if (!built) return true;
    std::unique_lock lock(mutex);
    // Waits only for events handed over before this call. With 7 handed over and 5 done it waits
    // for done to reach 7, however many arrive meanwhile. Counting is enough because events are
    // committed in the order they came.
    const std::uint64_t target = handedOver;
    // A failed commit ends the wait too, with false. The writer keeps commitFailed set during its
    // pause, so a Save that begins in that pause fails at once.
    committed.wait(lock, [&] { return done >= target || commitFailed || stopping; });
    return done >= target && !commitFailed;
}

// Runs on the writer thread without the mutex, so LogEvent is not held up by the disk. The batch
// goes in whole or not at all, which lets WriterLoop put all of it back after a failure.
bool UploadingAnalytics::Commit(std::vector<std::string>& batch) {
    // IMMEDIATE takes the write lock now, so a conflict with the uploader's delete shows before
    // any row is inserted.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* insert = nullptr;
    bool ok =
        sqlite3_prepare_v2(db, "INSERT INTO events (body) VALUES (?1)", -1, &insert, nullptr) == SQLITE_OK;
    for (const std::string& body : batch) {
        if (!ok) break;
        // SQLITE_STATIC makes no copy: the text must stay unchanged until the step is done, and
        // the batch holds it that long.
        sqlite3_bind_text(insert, 1, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // A statement must be reset before it can be bound and stepped for the next event.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        Log("analytics")
            ->error("committing {} analytics events failed: {}", batch.size(), sqlite3_errmsg(db));
        // Comes after the log line, since it would replace the error message. It also closes the
        // transaction; left open, it would make the next BEGIN fail.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

void UploadingAnalytics::WriterLoop() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return !pending.empty() || stopping; });
        // Stopping alone does not end the loop: events still pending get a commit first.
        if (pending.empty() && stopping) return;
        std::vector<std::string> batch = std::move(pending);
        // A moved-from vector has an unspecified content, so it is emptied explicitly.
        pending.clear();
        lock.unlock();
        const bool ok = Commit(batch);
        lock.lock();
        if (ok) {
            done += batch.size();
        } else {
            // Kept for the next commit: nothing handed over is dropped while the process lives.
            pending.insert(pending.begin(), std::make_move_iterator(batch.begin()),
                           std::make_move_iterator(batch.end()));
            commitFailed = true;
        }
        committed.notify_all();
        uploadWake.notify_one();
        if (!ok) {
            if (stopping) return;
            // Pauses before the retry, but a new event can wake it sooner. The wait releases the
            // mutex, which is when a waiting Save can see commitFailed; clearing the flag before
            // the wait would hide the failure from it.
            wake.wait_for(lock, std::chrono::seconds(1));
            commitFailed = false;
        }
    }
}

long UploadingAnalytics::Post(const std::string& body) {
    CURL* curl = curl_easy_init();
    if (!curl) return 0;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    const std::string key = "X-Api-Key: " + apiKey;
    // curl copies each header into the list, so the local string need not outlive it. The list
    // itself must last until the transfer ends.
    headers = curl_slist_append(headers, key.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, options.endpoint.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl keeps only this pointer, so body must stay alive and unchanged until the transfer
    // returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    // Keeps curl from using signals for its timeouts, which is needed when it runs on a thread
    // other than the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    // Progress reporting is off by default, and the Abort callback would then not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Abort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as its 3xx status, which UploaderLoop treats as a failed post.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return status;
}

// Uses its own connection, and the mutex only for waiting. If the queue cannot be opened the
// thread ends and the events stay in the file.
void UploadingAnalytics::UploaderLoop() {
    sqlite3* reader = OpenQueue(options.queueFile);
    if (!reader) return;
    double retry = 0;
    while (!stop) {
        std::vector<std::int64_t> ids;
        std::string body = "{\"events\":[";
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(reader, "SELECT id, body FROM events ORDER BY id LIMIT ?1", -1, &select, nullptr);
        sqlite3_bind_int(select, 1, options.batchSize);
        // If preparing failed, select is null and no row is read; the loop then waits as for an
        // empty queue and tries again.
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            // Each row is already a JSON object, so joining them with commas completes the array
            // without parsing them.
            if (!ids.empty()) body += ',';
            ids.push_back(sqlite3_column_int64(select, 0));
            body.append(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        }
        sqlite3_finalize(select);
        body += "]}";
        if (ids.empty()) {
            // Woken by the next commit; the timeout also picks up rows another process queued.
            std::unique_lock lock(mutex);
            // Read after the SELECT, so a commit that lands between the two is already counted in
            // seen; the timeout picks it up.
            const std::uint64_t seen = done;
            uploadWake.wait_for(lock, std::chrono::seconds(1), [&] { return stopping || done != seen; });
            continue;
        }
        const long status = Post(body);
        // Leaves even an answered batch in the queue when stopping. It is posted again later with
        // the same eventIds.
        if (stop) break;
        if (status >= 200 && status < 300) {
            sqlite3_stmt* erase = nullptr;
            sqlite3_prepare_v2(reader, "DELETE FROM events WHERE id <= ?1", -1, &erase, nullptr);
            // The rows were read in id order, so the last id is the largest: for 4, 5 and 7 this
            // deletes up to 7. Events committed during the post have higher ids and stay.
            sqlite3_bind_int64(erase, 1, ids.back());
            const bool deleted = erase && sqlite3_step(erase) == SQLITE_DONE;
            sqlite3_finalize(erase);
            if (deleted) uploaded += ids.size();
            retry = 0;
            continue;
        }
        ++failedPosts;
        // With the default options the waits are 1, 2, 4, 8, 16, 32 and then 60 s, as 64 is
        // capped. A successful post starts over.
        retry = retry == 0 ? options.firstRetrySeconds : std::min(retry * 2, options.longestRetrySeconds);
        Log("analytics")
            ->warn("posting {} analytics events failed ({}); next try in {} s", ids.size(),
                   status == 0 ? std::string("no answer") : "status " + std::to_string(status), retry);
        std::unique_lock lock(mutex);
        // Only stopping ends this wait early; a notification of new rows does not shorten it.
        uploadWake.wait_for(lock, std::chrono::duration<double>(retry), [&] { return stopping; });
    }
    sqlite3_close(reader);
}

// Returns -1 when the file cannot be opened or has no events table, so 0 means an empty queue.
// Opened read-only, a missing file is not created.
std::int64_t UploadingAnalytics::QueuedEvents(const std::filesystem::path& queueFile) {
    sqlite3* db = nullptr;
    std::int64_t count = -1;
    if (sqlite3_open_v2(queueFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM events", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            count = sqlite3_column_int64(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return count;
}

// A queue that cannot be read gives an empty list, the same as an empty queue; QueuedEvents tells
// the two apart.
std::vector<std::string> UploadingAnalytics::QueuedBodies(const std::filesystem::path& queueFile) {
    std::vector<std::string> bodies;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(queueFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT body FROM events ORDER BY id", -1, &q, nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW)
                bodies.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return bodies;
}

}  // namespace ck
