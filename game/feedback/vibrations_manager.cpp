// Gating haptic requests by the vibration setting.
#include "game/feedback/vibrations_manager.h"

#include "engine/platform/haptics.h"
#include "engine/platform/services.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"

namespace ck {

// The game's kinds are the haptics library's kinds, passed through as numbers.
static_assert(static_cast<int>(VibrationType::Selection) == static_cast<int>(HapticKind::Selection));
static_assert(static_cast<int>(VibrationType::LightImpact) == static_cast<int>(HapticKind::LightImpact));
static_assert(static_cast<int>(VibrationType::HeavyImpact) == static_cast<int>(HapticKind::HeavyImpact));
static_assert(static_cast<int>(VibrationType::None) == static_cast<int>(HapticKind::None));

void VibrationsManager::Awake() {
    subscriptions += VibrationRequested::AddListener<&VibrationsManager::OnVibrationRequested>(this);
}

void VibrationsManager::OnVibrationRequested(const VibrationRequested& request) {
    if (!GameSettings::Default().Get<VibrationsSettingSavable>()->Value()) return;
    Services::Get<Haptics>().Haptic(static_cast<HapticKind>(request.VibrationType), false);
}

}  // namespace ck
