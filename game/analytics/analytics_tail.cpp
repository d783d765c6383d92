// Following the analytics files.
#include "game/analytics/analytics_tail.h"

#include <chrono>
#include <deque>
#include <fstream>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/json_lines_analytics.h"

namespace ck {
namespace {

// Prints analytics events from a folder of JSON-lines files, first the last few already written,
// then new ones as the files grow. Run keeps its place as the current file and a byte offset, and
// holds an unfinished line in partial until its newline arrives. Format renders each line, using
// NeedsQuotes to decide which values must be quoted to stay one readable word.
bool NeedsQuotes(const std::string& value) {
    if (value.empty()) return true;
    // The cast to unsigned matters where char is signed: bytes of UTF-8 text would be negative
    // there and pass for control characters.
    for (char c : value)
        if (c == ' ' || c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return true;
    return false;
}

}  // namespace

std::string AnalyticsTail::Format(const std::string& jsonLine) {
    // With exceptions off, bad JSON gives a discarded value that is not an object, so the line is
    // returned raw. The ordered type keeps parameters in the order they were written.
    const nlohmann::ordered_json event = nlohmann::ordered_json::parse(jsonLine, nullptr, false);
    if (!event.is_object() || !event.contains("id") || !event["id"].is_string()) return jsonLine;
    std::string text = event.value("time", std::string("?")) + " " + event["id"].get<std::string>();
    if (auto it = event.find("parameters"); it != event.end() && it->is_object())
        for (const auto& [name, value] : it->items()) {
            // Strings are taken without their JSON quotes, other values as JSON text: "a b" prints
            // as name="a b", 5 as name=5.
            const std::string v = value.is_string() ? value.get<std::string>() : value.dump();
            text += " " + name + "=" + (NeedsQuotes(v) ? nlohmann::json(v).dump() : v);
        }
    return text;
}

int AnalyticsTail::Run(const Options& options, std::ostream& out, const std::atomic<bool>& stop) {
    std::error_code error;
    // A folder that does not exist passes this test, so following can begin before the first event
    // is written.
    if (std::filesystem::exists(options.folder, error) &&
        !std::filesystem::is_directory(options.folder, error)) {
        out << "crowdkit: " << options.folder.string() << " is not a folder\n";
        return 1;
    }
    // The last events written so far, across the files.
    std::deque<std::string> recent;
    std::filesystem::path current;
    std::streamoff offset = 0;
    for (const auto& file : JsonLinesAnalytics::EventFiles(options.folder)) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            recent.push_back(line);
            // Keeps a sliding window: with last = 2, reading a, b, c drops a at the third push.
            // With last = 0 each line is dropped as soon as it is added.
            if (static_cast<int>(recent.size()) > options.last) recent.pop_front();
        }
        current = file;
        offset = std::filesystem::file_size(file, error);
    }
    for (const std::string& line : recent)
        out << Format(line) << '\n';
    out.flush();
    if (!options.follow) return 0;

    std::string partial;
    while (!stop) {
        const auto files = JsonLinesAnalytics::EventFiles(options.folder);
        // The last file listed is taken as the newest. An empty current means no file was found
        // yet, so the first to appear is read from its start.
        if (!files.empty() && (current.empty() || files.back() != current)) {
            // A new day: finish the old file, then start the new one from its beginning.
            if (!current.empty() && std::filesystem::exists(current, error)) {
                std::ifstream in(current);
                in.seekg(offset);
                std::string line;
                // The held-back text begins the first line read here and no later one, hence the
                // clear inside the loop.
                while (std::getline(in, line))
                    out << Format(partial + line) << '\n', partial.clear();
            }
            current = files.back();
            offset = 0;
            partial.clear();
        }
        if (!current.empty()) {
            // Binary mode keeps the characters read equal to the bytes in the file, which the
            // offset is counted in.
            std::ifstream in(current, std::ios::binary);
            in.seekg(offset);
            std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            offset += static_cast<std::streamoff>(chunk.size());
            partial += chunk;
            std::size_t start = 0, end;
            // Only lines ended by a newline are printed: from "a\nb\nc" a and b go out, start ends
            // at 4, and "c" stays for the next round.
            while ((end = partial.find('\n', start)) != std::string::npos) {
                out << Format(partial.substr(start, end - start)) << '\n';
                start = end + 1;
            }
            partial.erase(0, start);
            out.flush();
        }
        // The stop flag is looked at once per round, so stopping can take a full poll interval.
        std::this_thread::sleep_for(std::chrono::duration<double>(options.pollSeconds));
    }
    return 0;
}

}  // namespace ck
