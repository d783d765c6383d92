// Starting attribution and logging what it reports.
#include "game/analytics/attribution_manager.h"

#include "engine/platform/runtime_platform.h"
#include "engine/platform/services.h"
#include "game/analytics/key_manager.h"

namespace ck {

// Starts the attribution SDK once its keys are known and registers this component as the receiver
// of its callbacks. Each callback passes its text on to the SDK's log and keeps nothing.
void AttributionManager::Start() {
    Initialize();
}

void AttributionManager::Initialize() {
    const auto keys = KeyManager::Instance();
    // No registered KeyManager counts the same as an empty key, and the SDK is not even looked up.
    if (!keys || keys->Attribution().Key().empty()) return;
    if (CurrentPlatform() == RuntimePlatform::IOS && keys->AppStoreAppId().Key().empty()) return;
    AttributionSdk& sdk = Services::Get<AttributionSdk>();
    // The receiver is handed over before Start, so it is in place for whatever starting reports.
    // Off iOS the app id may be empty here.
    sdk.Initialize(keys->Attribution().Key(), keys->AppStoreAppId().Key(), this);
    sdk.Start();
}

void AttributionManager::onConversionDataSuccess(const std::string& conversionData) {
    Services::Get<AttributionSdk>().Log("onConversionDataSuccess", conversionData);
}

void AttributionManager::onConversionDataFail(const std::string& error) {
    Services::Get<AttributionSdk>().Log("onConversionDataFail", error);
}

void AttributionManager::onAppOpenAttribution(const std::string& attributionData) {
    Services::Get<AttributionSdk>().Log("onAppOpenAttribution", attributionData);
}

void AttributionManager::onAppOpenAttributionFailure(const std::string& error) {
    Services::Get<AttributionSdk>().Log("onAppOpenAttributionFailure", error);
}

}  // namespace ck
