// The current attribution SDK and the file-driven local one.
#include "engine/platform/attribution.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace ck {
// Reports install attribution out of a JSON file. Initialize stores the receiver and notes whether
// the key is non-empty; Start then delivers organic data, a failure or the strings the file holds,
// all before it returns. Log can be called at any point, since it depends on neither.
std::shared_ptr<AttributionSdk> AttributionSdk::MakeLocal() {
    return std::make_shared<FileAttribution>();
}

void FileAttribution::Initialize(const std::string& developerKey, const std::string&,
                                 AttributionReceiver* r) {
    initialized = !developerKey.empty();
    receiver = r;
}

void FileAttribution::Start() {
    if (!initialized || started) return;
    started = true;
    // The receiver is given up and `started` set before any callback runs, so a Start made from
    // inside a callback returns at once.
    AttributionReceiver* to = std::exchange(receiver, nullptr);
    if (!to) return;
    const std::filesystem::path file = folder.empty() ? std::filesystem::path() : folder / FileName;
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) {
        to->onConversionDataSuccess(OrganicConversionData);
        return;
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    // A file that did not open shows in `in`; empty or malformed text parses to a discarded value,
    // because exceptions are turned off, and that is no object.
    if (!in || !document.is_object()) {
        to->onConversionDataFail(std::string(FileName) + " is not a JSON object");
        return;
    }
    auto member = [&](const char* name) -> const nlohmann::json* {
        auto it = document.find(name);
        // A member that is not a string counts as absent, so the get calls below cannot throw.
        return it != document.end() && it->is_string() ? &*it : nullptr;
    };
    if (auto* v = member("onConversionDataSuccess")) to->onConversionDataSuccess(v->get<std::string>());
    if (auto* v = member("onConversionDataFail")) to->onConversionDataFail(v->get<std::string>());
    if (auto* v = member("onAppOpenAttribution")) to->onAppOpenAttribution(v->get<std::string>());
    if (auto* v = member("onAppOpenAttributionFailure"))
        to->onAppOpenAttributionFailure(v->get<std::string>());
}

void FileAttribution::Log(const std::string& tag, const std::string& text) {
    debugLog.push_back(tag + ": " + text);
    ck::Log("attribution")->info("{}: {}", tag, text);
}

}  // namespace ck
