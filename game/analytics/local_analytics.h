// Chooses and installs the outside services' local SDKs for a run on this machine: the event-analytics
// SDK (JSON lines in <data-dir>/analytics, or the uploading queue when keys.json names an endpoint) and
// the attribution SDK (reading <data-dir>/attribution.json). Puts the previous ones back when it goes.
#pragma once

#include <filesystem>
#include <memory>

namespace ck {

class AttributionSdk;
class EventAnalyticsSdk;

class LocalAnalytics {
public:
    // The folder of the analytics files under a data folder.
    static std::filesystem::path Folder(const std::filesystem::path& dataDir) {
        return dataDir / "analytics";
    }

    // Reads the endpoint from the registered KeyManager (none: the JSON lines).
    explicit LocalAnalytics(const std::filesystem::path& dataDir);
    ~LocalAnalytics();
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    // Makes the events logged so far durable.
    bool Save();

private:
    std::shared_ptr<EventAnalyticsSdk> events;
    std::shared_ptr<EventAnalyticsSdk> previousEvents;
    std::shared_ptr<AttributionSdk> previousAttribution;
};

}  // namespace ck
