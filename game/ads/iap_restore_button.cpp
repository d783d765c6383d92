// The restore-purchases button.
#include "game/ads/iap_restore_button.h"

#include "engine/core/game_object.h"
#include "engine/platform/runtime_platform.h"
#include "engine/ui/ui.h"
#include "game/core/events.h"

namespace ck {

// Turns a click on the button into a restore request, and switches the button's object off on
// platforms other than iOS.
void IAPRestoreButton::Awake() {
    if (auto* button = GetGameObject().GetComponent<Button>())
        button->OnClick().AddListener(*this, &IAPRestoreButton::OnClick);
    // The platform affects only the active state; the click is bound everywhere.
    if (CurrentPlatform() != RuntimePlatform::IOS) GetGameObject().SetActive(false);
}

void IAPRestoreButton::OnClick() {
    IAPRestoreRequested().Invoke();
}

}  // namespace ck
