// The attribution SDK: started with a developer key (and, on iOS, the app's store id); it reports where
// the install came from through four callbacks on a receiver, and keeps a debug log.
//
// A service (services.h); the local implementation, FileAttribution, reports from a file in the data
// folder. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ck {

class AttributionReceiver {
public:
    virtual ~AttributionReceiver() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    // `receiver` must stay alive until Start returns: the callbacks arrive during Start.
    virtual void Initialize(const std::string& developerKey, const std::string& appId,
                            AttributionReceiver* receiver) = 0;
    virtual void Start() = 0;
    // Writes one line to the SDK's debug log.
    virtual void Log(const std::string& tag, const std::string& text) = 0;

    // A FileAttribution without a folder (organic defaults).
    static std::shared_ptr<AttributionSdk> MakeLocal();
};

// Reports the four callbacks from <folder>/attribution.json, an object whose members are the callback
// names with a string each (any member may be left out). Without the file the install is organic:
// onConversionDataSuccess with {"status":"organic"} and nothing else. A file that cannot be read or
// parsed gives onConversionDataFail with the reason. The debug log goes to the "attribution" logger and
// is kept for tests.
class FileAttribution : public AttributionSdk {
public:
    static constexpr const char* FileName = "attribution.json";
    static constexpr const char* OrganicConversionData = R"({"status":"organic"})";

    explicit FileAttribution(std::filesystem::path folder = {}) : folder(std::move(folder)) {}

    void Initialize(const std::string& developerKey, const std::string& appId,
                    AttributionReceiver* receiver) override;
    void Start() override;
    void Log(const std::string& tag, const std::string& text) override;

    bool Started() const { return started; }
    const std::vector<std::string>& DebugLog() const { return debugLog; }

private:
    std::filesystem::path folder;
    AttributionReceiver* receiver = nullptr;
    bool initialized = false;
    bool started = false;
    std::vector<std::string> debugLog;
};

}  // namespace ck
