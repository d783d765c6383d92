// The current ad-mediation SDK; offline until one is installed.
#include "engine/platform/ad_mediation.h"

#include <utility>

#include "engine/platform/simulated_mediation_network.h"

namespace ck {
namespace {

std::shared_ptr<AdMediationSdk> Offline() {
    SimulatedMediationNetwork::Options options;
    options.online = false;
    return std::make_shared<SimulatedMediationNetwork>(options);
}

std::shared_ptr<AdMediationSdk>& CurrentSdk() {
    static std::shared_ptr<AdMediationSdk> sdk = Offline();
    return sdk;
}

}  // namespace

AdMediationSdk& AdMediationSdk::Current() {
    return *CurrentSdk();
}

std::shared_ptr<AdMediationSdk> AdMediationSdk::Install(std::shared_ptr<AdMediationSdk> sdk) {
    if (!sdk) sdk = Offline();
    return std::exchange(CurrentSdk(), std::move(sdk));
}

}  // namespace ck
