// Starts the attribution SDK before its first frame (Attribution key, and on iOS the AppStoreAppId key;
// either empty leaves it off) and writes each of its four callbacks to the SDK's debug log under the
// callback's name. The game makes no other use of the attribution data.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/platform/attribution.h"

namespace ck {

class AttributionManager : public Component, public AttributionReceiver {
public:
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

protected:
    void Start() override;

private:
    void Initialize();
};

}  // namespace ck
