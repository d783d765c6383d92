// A simulated ad's outcome button.
#include "game/ads/fake_ad_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"

namespace ck {

// Keeps the source id of the latest ad request and, on a click, answers with a finished event
// carrying the configured type and result.
void FakeAdButton::Awake() {
    if (auto* button = GetGameObject().GetComponent<Button>())
        button->OnClick().AddListener(*this, &FakeAdButton::OnClick);
    subscriptions += AdRequested::AddListener<&FakeAdButton::OnAdRequested>(this);
}

void FakeAdButton::OnAdRequested(const AdRequested& eventData) {
    sourceId = eventData.SourceId;
}

void FakeAdButton::OnClick() {
    // Before any request the source id is still empty, and the event goes out with it.
    AdFinished(adType, adResult, sourceId).Invoke();
}

}  // namespace ck
