// The diagnostics button.
#include "game/ads/mediation_debug_button.h"

#include "engine/core/game_object.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/services.h"
#include "engine/ui/ui.h"

namespace ck {

// Connects the click of a Button on the same object to the SDK's debugger screen; on an object
// without a Button nothing is bound.
void MediationDebugButton::Awake() {
    if (auto* button = GetGameObject().GetComponent<Button>())
        button->OnClick().AddListener(*this, &MediationDebugButton::OnClick);
}

void MediationDebugButton::OnClick() {
    Services::Get<AdMediationSdk>().ShowMediationDebugger();
}

}  // namespace ck
