// The simulated-ads switch.
#include "game/ads/fake_ads_toggle.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"

namespace ck {

// Brings a toggle in line with the stored simulated-ads setting, then stores each change; without
// a Toggle on the object it does nothing.
void FakeAdsToggle::Awake() {
    Toggle* toggle = GetGameObject().GetComponent<Toggle>();
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(GameSettings::Default().Get<FakeAdsSavable>()->Value());
    // The lambda captures nothing and looks the savable up on each change, so it does not depend
    // on this component.
    toggle->OnValueChanged().AddListener(
        [](bool on) { GameSettings::Default().Get<FakeAdsSavable>()->SetValue(on); });
}

}  // namespace ck
