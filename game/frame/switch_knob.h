// The knob of an on/off switch: slides to the right end of the track while the toggle is on and to the
// left end while it is off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class Toggle;

class SwitchKnob : public Component {
public:
    // Scene data: the toggle whose state the knob shows; the knob's own rectangle moves along its parent.
    Ref<Toggle> toggle;
    // Seconds from one end to the other.
    float slideDuration = 0.08f;

protected:
    void LateUpdate() override;

private:
    float position = -1.0f;  // 0 left .. 1 right; -1 before the first frame (no slide in)
};

}  // namespace ck
