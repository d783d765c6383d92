// Flashes a short message after a rewarded ad that could not be shown: not ready, or no connection.
//
// The message pops in (the panel's show) and at the end of the show hides again at once.
#pragma once

#include "engine/core/object.h"
#include "game/core/events.h"
#include "game/ui/panel.h"

namespace ck {

class GameObject;

class AdsMessages : public Panel {
public:
    // Scene data: the two labels' objects; the texts come with them.
    Ref<GameObject> notReadyMessage;
    Ref<GameObject> noConnectionMessage;

    // Rewarded NoConnection or NotReady only.
    void OnAdFinished(const AdFinished& eventData);

protected:
    void Awake() override;
    void OnShow() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
