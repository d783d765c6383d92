// Moving a switch's knob.
#include "game/frame/switch_knob.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace ck {

void SwitchKnob::LateUpdate() {
    const Toggle* t = toggle.Get();
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!t || !rect) return;
    const float target = t->IsOn() ? 1.0f : 0.0f;
    if (position < 0.0f || slideDuration <= 0.0f) {
        position = target;
    } else {
        const float step = Time::UnscaledDeltaTime() / slideDuration;
        position = target > position ? std::min(target, position + step) : std::max(target, position - step);
    }
    // The pivot follows the anchor, so the knob stays inside the track at both ends.
    rect->SetAnchors({position, 0.5f}, {position, 0.5f});
    rect->SetPivot({position, 0.5f});
    rect->SetAnchoredPosition({(0.5f - position) * 20.0f, 0.0f});
}

}  // namespace ck
