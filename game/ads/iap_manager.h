// Where the store's purchase flow plugs in. The game's code carries none: this component handles
// neither NoAdsPurchaseRequested nor IAPRestoreRequested (a store integration raises
// NoAdsPurchaseCompleted and NoAdsActivated when a purchase succeeds or is restored).
#pragma once

#include "engine/core/component.h"

namespace ck {

class IAPManager : public Component {};

}  // namespace ck
