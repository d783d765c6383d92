// The simulated ad screen of development builds: answers ad requests while FakeAdsSavable is on.
//
// On AdRequested (with the setting on) it raises AdStarted, shows the group of the requested type and
// opens; any AdFinished closes it. Its FakeAdButtons raise the outcomes.
#pragma once

#include "engine/core/object.h"
#include "game/core/events.h"
#include "game/ui/panel.h"

namespace ck {

class GameObject;

class FakeAdPanel : public Panel {
public:
    // Scene data: the simulated interstitial and the simulated rewarded ad.
    Ref<GameObject> interstitialAd;
    Ref<GameObject> rewardedAd;

    void OnAdRequested(const AdRequested& eventData);
    void OnAdFinished(const AdFinished& eventData);

protected:
    void Awake() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
