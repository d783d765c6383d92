// The not-ready and no-connection messages.
#include "game/ads/ads_messages.h"

#include "engine/core/game_object.h"

namespace ck {

// Listens for finished ads and turns a rewarded one that was not ready or had no connection into a
// brief panel, which begins to hide as soon as its show completes.
void AdsMessages::Awake() {
    subscriptions += AdFinished::AddListener<&AdsMessages::OnAdFinished>(this);
}

void AdsMessages::OnAdFinished(const AdFinished& eventData) {
    if (eventData.AdType != AdType::Rewarded) return;
    const bool noConnection = eventData.AdResult == AdResult::NoConnection;
    if (!noConnection && eventData.AdResult != AdResult::NotReady) return;
    if (GameObject* go = noConnectionMessage.Get()) go->SetActive(noConnection);
    // Both labels are set every time, so the one from an earlier failure does not stay visible.
    if (GameObject* go = notReadyMessage.Get()) go->SetActive(!noConnection);
    Show(true);
}

void AdsMessages::OnShow() {
    Panel::OnShow();
    Hide(true);
}

}  // namespace ck
