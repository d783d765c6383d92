// Writing analytics events as JSON lines, day by day, within a size cap.
#include "engine/platform/json_lines_analytics.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace ck {
namespace {

// Appends analytics events to one file per UTC day and keeps all the files together under a size
// cap. Build must succeed first: it creates the folder and adds up the sizes already there.
// LogEvent then opens the day's file, formats the line, has MakeRoom delete old days if the
// running total would pass the cap, and writes. The total and the sequence number advance only
// after a successful write.
std::tm Utc(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return utc;
}

bool IsEventFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    // The length is 7 for "events-", 8 digits and 6 for ".jsonl". Testing it first matters, as
    // substr(15) throws on a name shorter than that.
    return name.size() == 21 && name.rfind("events-", 0) == 0 && name.substr(15) == ".jsonl" &&
           std::all_of(name.begin() + 7, name.begin() + 15, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string NewSessionId() {
    std::random_device device;
    // The steady clock is mixed into the seed, so ids can differ between runs even where
    // random_device yields a fixed sequence.
    std::mt19937_64 random(
        (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return text;
}

JsonLinesAnalytics::JsonLinesAnalytics(Options o) : options(std::move(o)) {
    // LogEvent calls the clock without a check, and calling an empty std::function throws.
    if (!options.clock) options.clock = [] { return std::chrono::system_clock::now(); };
    if (options.sessionId.empty()) options.sessionId = NewSessionId();
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file) std::fclose(file);
}

std::string JsonLinesAnalytics::FileNameFor(std::chrono::system_clock::time_point time) {
    const std::tm utc = Utc(time);
    char text[64];
    std::snprintf(text, sizeof text, "events-%04d%02d%02d.jsonl", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday);
    return text;
}

std::vector<std::filesystem::path> JsonLinesAnalytics::EventFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an end iterator, and so an empty
    // list, instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && IsEventFile(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the names sort by date
    return files;
}

void JsonLinesAnalytics::Build(const AgentOptions&, const std::string&) {
    std::error_code error;
    std::filesystem::create_directories(options.folder, error);
    if (error) {
        Log("analytics")
            ->error("cannot create the analytics folder {}: {}", options.folder.string(), error.message());
        // `built` is still false after a first Build that fails here, so LogEvent drops what it is
        // given.
        return;
    }
    // Starting from zero keeps a repeated Build from counting the same files twice.
    totalBytes = 0;
    for (const auto& path : EventFiles(options.folder))
        totalBytes += std::filesystem::file_size(path, error);
    built = true;
}

bool JsonLinesAnalytics::OpenFor(const std::string& name) {
    if (file && name == fileName) return true;
    if (file) std::fclose(file);
    fileName = name;
    warnedFull = false;
    // Append mode keeps the lines an earlier run wrote on the same day. If opening fails, `file`
    // is null and the next event tries again.
    file = std::fopen((options.folder / name).c_str(), "ab");
    if (!file) Log("analytics")->error("cannot open {} for writing", (options.folder / name).string());
    return file != nullptr;
}

void JsonLinesAnalytics::MakeRoom(std::uintmax_t bytes) {
    std::error_code error;
    for (const auto& path : EventFiles(options.folder)) {
        // Checked before each deletion, so no more days go than needed: with a cap of 100, a total
        // of 95 and 10 bytes to add, removing an oldest file of 30 leaves 65 and the loop stops.
        if (totalBytes + bytes <= options.maxTotalBytes) return;
        if (path.filename() == fileName) continue;
        // The size has to be read before the file is removed. The min below keeps the unsigned
        // total from wrapping under zero if a file has grown since it was counted.
        const auto size = std::filesystem::file_size(path, error);
        if (std::filesystem::remove(path, error)) totalBytes -= std::min(totalBytes, size);
    }
}

void JsonLinesAnalytics::LogEvent(const std::string& eventId, const EventParameters& parameters) {
    if (!built) return;
    // One reading serves both the file name and the timestamp, so an event at midnight cannot land
    // in a file of another day.
    const auto now = options.clock();
    if (!OpenFor(FileNameFor(now))) return;
    nlohmann::ordered_json line;
    line["id"] = eventId;
    // Made an object explicitly, so an event without parameters writes {} and not null. A repeated
    // name keeps its first position and takes the last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters)
        params[name] = value;
    line["parameters"] = std::move(params);
    line["time"] = IsoUtcTime(now);
    line["session"] = options.sessionId;
    line["eventId"] = options.sessionId + "-" + std::to_string(sequence + 1);
    // Compact output escapes line breaks inside strings, which keeps an event on one line. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (totalBytes + text.size() > options.maxTotalBytes) {
        MakeRoom(text.size());
        // Checked again because MakeRoom spares the current file, which may fill the cap by
        // itself.
        if (totalBytes + text.size() > options.maxTotalBytes) {
            if (!warnedFull)
                Log("analytics")
                    ->warn("{} is full ({} bytes allowed in all); today's further events are dropped",
                           fileName, options.maxTotalBytes);
            warnedFull = true;
            return;
        }
    }
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
        Log("analytics")->error("writing {} failed", fileName);
        return;
    }
    totalBytes += text.size();
    ++sequence;
}

bool JsonLinesAnalytics::Save() {
    // With no file open there is nothing buffered, which counts as success.
    return !file || std::fflush(file) == 0;
}

}  // namespace ck
