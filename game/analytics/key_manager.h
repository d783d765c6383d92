// The keys and identifiers of the outside services, one settings asset read from assets/data/keys.json.
//
// An entry is one value for every platform (UniversalKey) or one per mobile platform (MobileKeyPair,
// empty on a desktop). An empty value switches the service it configures off. Key values are never
// logged, printed or shown: a bad keys.json names the field and the expected form, never the value.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/fields.h"
#include "game/core/settings_asset_singleton.h"
#include "game/core/settings_assets.h"

namespace ck {

class UniversalKey {
public:
    UniversalKey() = default;
    explicit UniversalKey(std::string key) : key(std::move(key)) {}
    const std::string& Key() const { return key; }

private:
    friend class KeyManager;
    std::string key;
};

class MobileKeyPair {
public:
    MobileKeyPair() = default;
    MobileKeyPair(std::string androidKey, std::string iOSKey)
        : androidKey(std::move(androidKey)), iOSKey(std::move(iOSKey)) {}
    // Empty on a desktop, androidKey on Android, iOSKey on any other mobile platform.
    const std::string& Key() const;

    static constexpr auto Fields() {
        using F = FieldMaker<MobileKeyPair>;
        return std::array{F::String<&MobileKeyPair::androidKey>("androidKey", true, 1024).Secret(),
                          F::String<&MobileKeyPair::iOSKey>("iOSKey", true, 1024).Secret()};
    }

private:
    std::string androidKey;
    std::string iOSKey;
};

class KeyManager : public SettingsAsset, public SettingsAssetSingleton<KeyManager> {
public:
    // The file under assets/data and the name it is registered under.
    static constexpr const char* FileName = "keys.json";
    static constexpr const char* AssetName = "keys";

    const UniversalKey& LocalizationGameSheet() const { return localizationGameSheet; }
    const MobileKeyPair& EventAnalytics() const { return eventAnalytics; }
    const MobileKeyPair& NoAds() const { return noAds; }
    const UniversalKey& MediationSdk() const { return mediationSdk; }
    const MobileKeyPair& MediationInterstitial() const { return mediationInterstitial; }
    const MobileKeyPair& MediationRewarded() const { return mediationRewarded; }
    const UniversalKey& Attribution() const { return attribution; }
    const UniversalKey& AppStoreAppId() const { return appStoreAppId; }
    // Where the uploading analytics SDK posts its batches (http://host:port/path); empty: the events stay
    // in the local files. Not a secret, but kept with the keys because it names the team's server.
    const UniversalKey& EventAnalyticsEndpoint() const { return eventAnalyticsEndpoint; }

    // Every member required; each value a string (a pair: {"androidKey": ..., "iOSKey": ...}). Throws
    // DataError naming the field.
    static KeyManager FromJson(const nlohmann::json& document);

    // Every value secret: a message names the field and the expected form only.
    static constexpr auto Fields() {
        using F = FieldMaker<KeyManager>;
        using K = KeyManager;
        using U = UniversalKey;
        return std::array{
            F::StringIn<&K::localizationGameSheet, &U::key>("LocalizationGameSheet", true, 1024).Secret(),
            F::Record<&K::eventAnalytics>("EventAnalytics"),
            F::Record<&K::noAds>("NoAds"),
            F::StringIn<&K::mediationSdk, &U::key>("MediationSdk", true, 1024).Secret(),
            F::Record<&K::mediationInterstitial>("MediationInterstitial"),
            F::Record<&K::mediationRewarded>("MediationRewarded"),
            F::StringIn<&K::attribution, &U::key>("Attribution", true, 1024).Secret(),
            F::StringIn<&K::appStoreAppId, &U::key>("AppStoreAppId", true, 1024).Secret(),
            F::StringIn<&K::eventAnalyticsEndpoint, &U::key>("EventAnalyticsEndpoint", true, 1024).Secret(),
        };
    }
    // Reads assets/data/keys.json and registers it as the one KeyManager (replacing an earlier one).
    // Throws std::runtime_error naming the file and the field.
    static std::shared_ptr<KeyManager> LoadShipped();
    // Registers `keys` as the one KeyManager (tests).
    static void Install(std::shared_ptr<KeyManager> keys);

    UniversalKey localizationGameSheet;
    MobileKeyPair eventAnalytics;
    MobileKeyPair noAds;
    UniversalKey mediationSdk;
    MobileKeyPair mediationInterstitial;
    MobileKeyPair mediationRewarded;
    UniversalKey attribution;
    UniversalKey appStoreAppId;
    UniversalKey eventAnalyticsEndpoint;
};

}  // namespace ck
