// The SDK a process has before one is installed: an offline simulated network.
#include "engine/platform/ad_mediation.h"

#include "engine/platform/simulated_mediation_network.h"

namespace ck {

std::shared_ptr<AdMediationSdk> AdMediationSdk::MakeLocal() {
    SimulatedMediationNetwork::Options options;
    options.online = false;
    return std::make_shared<SimulatedMediationNetwork>(options);
}

}  // namespace ck
