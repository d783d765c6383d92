// Reading the key store; its values never reach a message.
#include "game/analytics/key_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "engine/platform/runtime_platform.h"

namespace ck {
namespace {

using Json = nlohmann::json;

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

// A key is a string of at most 1024 bytes; the message says so without repeating what was found.
std::string KeyText(const Json& j, const std::string& field) {
    if (!j.is_string() || j.get_ref<const std::string&>().size() > 1024)
        throw DataError(field, "a string of at most 1024 bytes (the value is not shown)");
    return j.get<std::string>();
}

const Json& Member(const Json& j, const std::string& parent, const char* name) {
    const std::string field = parent.empty() ? name : parent + "." + name;
    if (!j.is_object() || !j.contains(name)) throw DataError(field, "a member of that name");
    return j.at(name);
}

UniversalKey Universal(const Json& j, const char* name) {
    return UniversalKey(KeyText(Member(j, "", name), name));
}

MobileKeyPair Pair(const Json& j, const char* name) {
    const Json& pair = Member(j, "", name);
    if (!pair.is_object() || pair.size() != 2)
        throw DataError(name, "an object with exactly androidKey and iOSKey");
    const std::string parent = name;
    return MobileKeyPair(KeyText(Member(pair, parent, "androidKey"), parent + ".androidKey"),
                         KeyText(Member(pair, parent, "iOSKey"), parent + ".iOSKey"));
}

}  // namespace

const std::string& MobileKeyPair::Key() const {
    switch (CurrentPlatform()) {
        case RuntimePlatform::Desktop: return Empty();
        case RuntimePlatform::Android: return androidKey;
        default: return iOSKey;
    }
}

KeyManager KeyManager::FromJson(const Json& document) {
    if (!document.is_object()) throw DataError("(top level)", "an object of keys");
    constexpr std::size_t kEntries = 9;
    if (document.size() != kEntries)
        throw DataError("(top level)",
                        "exactly the members LocalizationGameSheet, EventAnalytics, NoAds, MediationSdk, "
                        "MediationInterstitial, MediationRewarded, Attribution, AppStoreAppId, "
                        "EventAnalyticsEndpoint");
    KeyManager keys;
    keys.localizationGameSheet = Universal(document, "LocalizationGameSheet");
    keys.eventAnalytics = Pair(document, "EventAnalytics");
    keys.noAds = Pair(document, "NoAds");
    keys.mediationSdk = Universal(document, "MediationSdk");
    keys.mediationInterstitial = Pair(document, "MediationInterstitial");
    keys.mediationRewarded = Pair(document, "MediationRewarded");
    keys.attribution = Universal(document, "Attribution");
    keys.appStoreAppId = Universal(document, "AppStoreAppId");
    keys.eventAnalyticsEndpoint = Universal(document, "EventAnalyticsEndpoint");
    return keys;
}

std::shared_ptr<KeyManager> KeyManager::LoadShipped() {
    auto keys = std::make_shared<KeyManager>(SettingsAssets::Load<KeyManager>(FileName));
    Install(keys);
    return keys;
}

void KeyManager::Install(std::shared_ptr<KeyManager> keys) {
    if (keys)
        SettingsAssets::Add(AssetName, std::move(keys));
    else
        SettingsAssets::Remove(AssetName);
}

}  // namespace ck
