// A flash of the screen on request: the post-processing volume on the same object jumps to full weight
// and falls back to nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/event.h"

namespace ck {

class CameraBlinkRequested;
class PostprocessVolume;

// Listens for CameraBlinkRequested from creation to destruction. A request during a running blink first
// completes that one, then sets the weight to 1 again, so every request flashes at full weight.
class CameraBlink : public Component {
public:
    // Seconds the weight takes to fall from 1 to 0.
    float animationDuration = 0.25f;

    PostprocessVolume* Volume() const { return volume.Get(); }

protected:
    // Finds the volume on its object and sets its weight to 0.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCameraBlinkRequested(const CameraBlinkRequested& request);

    Ref<PostprocessVolume> volume;
    Sequence animationSequence;
    Subscriptions subscriptions;
};

}  // namespace ck
