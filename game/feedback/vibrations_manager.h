// Turns haptic requests from the bus into haptics, while the player's vibration setting is on.
#pragma once

#include "engine/core/component.h"
#include "game/core/event.h"

namespace ck {

class VibrationRequested;

// Listens for VibrationRequested from creation to destruction. Each request reads the setting afresh,
// so switching it takes effect with the next request; with it on, the requested kind goes to the
// current haptics backend unchanged (None included, which plays nothing), with no fallback to a plain
// vibration.
class VibrationsManager : public Component {
protected:
    void Awake() override;

private:
    void OnVibrationRequested(const VibrationRequested& request);
    Subscriptions subscriptions;
};

}  // namespace ck
