// Installing the local analytics and attribution SDKs.
#include "game/analytics/local_analytics.h"

#include "engine/platform/attribution.h"
#include "engine/platform/json_lines_analytics.h"
#include "engine/platform/services.h"
#include "engine/platform/uploading_analytics.h"
#include "game/analytics/key_manager.h"

namespace ck {

// Installs local event-analytics and attribution services for the lifetime of the object. The
// constructor picks the analytics kind by the endpoint key and keeps the services it replaces; the
// destructor saves the events and puts those back. The KeyManager must be registered first, since
// the endpoint is read just once, here.
LocalAnalytics::LocalAnalytics(const std::filesystem::path& dataDir) {
    const auto keys = KeyManager::Instance();
    const std::string endpoint = keys ? keys->EventAnalyticsEndpoint().Key() : std::string();
    if (endpoint.empty()) {
        JsonLinesAnalytics::Options options;
        options.folder = Folder(dataDir);
        events = std::make_shared<JsonLinesAnalytics>(options);
    } else {
        UploadingAnalytics::Options options;
        options.queueFile = Folder(dataDir) / "queue.db";
        options.endpoint = endpoint;
        events = std::make_shared<UploadingAnalytics>(options);
    }
    // Set hands back the service registered until now, which the destructor needs to restore it.
    previousEvents = Services::Set<EventAnalyticsSdk>(events);
    previousAttribution = Services::Set<AttributionSdk>(std::make_shared<FileAttribution>(dataDir));
}

LocalAnalytics::~LocalAnalytics() {
    // Saved first, while this SDK is still the registered one; the result is dropped, so a caller
    // who must know of a failure calls Save() beforehand.
    events->Save();
    Services::Set<EventAnalyticsSdk>(std::move(previousEvents));
    Services::Set<AttributionSdk>(std::move(previousAttribution));
}

bool LocalAnalytics::Save() {
    return events->Save();
}

}  // namespace ck
