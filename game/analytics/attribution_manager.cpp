// Starting attribution and logging what it reports.
#include "game/analytics/attribution_manager.h"

#include "engine/platform/runtime_platform.h"
#include "game/analytics/key_manager.h"

namespace ck {

void AttributionManager::Start() {
    Initialize();
}

void AttributionManager::Initialize() {
    const auto keys = KeyManager::Instance();
    if (!keys || keys->Attribution().Key().empty()) return;
    if (CurrentPlatform() == RuntimePlatform::IOS && keys->AppStoreAppId().Key().empty()) return;
    AttributionSdk& sdk = AttributionSdk::Current();
    sdk.Initialize(keys->Attribution().Key(), keys->AppStoreAppId().Key(), this);
    sdk.Start();
}

void AttributionManager::onConversionDataSuccess(const std::string& conversionData) {
    AttributionSdk::Current().Log("onConversionDataSuccess", conversionData);
}

void AttributionManager::onConversionDataFail(const std::string& error) {
    AttributionSdk::Current().Log("onConversionDataFail", error);
}

void AttributionManager::onAppOpenAttribution(const std::string& attributionData) {
    AttributionSdk::Current().Log("onAppOpenAttribution", attributionData);
}

void AttributionManager::onAppOpenAttributionFailure(const std::string& error) {
    AttributionSdk::Current().Log("onAppOpenAttributionFailure", error);
}

}  // namespace ck
