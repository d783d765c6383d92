// Interactability through the groups above, and the pressed and disabled looks.
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace ck {

// Turns the widget's switch, the groups above it and two pointer flags into a state, and shows
// that state as a tint and a display scale. The state is worked out afresh on each request, so a
// group switched off shows at the next Update. Pointer handlers change the flags and apply the
// look with zero seconds, which sets the tint at once and leaves the easing to Update.
bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->Interactable()) return false;
            // Tested after the group's own switch: a group that is off blocks even when it ignores
            // its parents.
            if (g->IgnoreParentGroups()) return true;
        }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    return targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic = graphic;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return pointerDown && pointerInside ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A refused press leaves pointerDown false, so the widget does not turn pressed if it becomes
    // interactable while the pointer is held.
    if (!IsInteractable()) return;
    pointerDown = true;
    pointerInside = true;
    ApplyLook(0.0f);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown = false;
    ApplyLook(0.0f);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside = true;
    ApplyLook(0.0f);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside = false;
    ApplyLook(0.0f);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::Update() {
    ApplyLook(Time::UnscaledDeltaTime());
}

void Selectable::OnDisable() {
    // Forgets a press under way, so enabling the widget again does not resume it.
    pointerDown = pointerInside = false;
    displayScale = 1.0f;
    if (Graphic* g = TargetGraphic()) g->SetTint(look.normalTint);
    if (auto* rt = GetComponent<RectTransform>()) rt->SetDisplayScale(1.0f);
}

void Selectable::ApplyLook(float seconds) {
    const State state = CurrentState();
    if (Graphic* g = TargetGraphic())
        g->SetTint(state == State::Pressed    ? look.pressedTint
                   : state == State::Disabled ? look.disabledTint
                                              : look.normalTint);
    const float target = state == State::Pressed ? look.pressedScale : 1.0f;
    if (look.duration <= 0.0f) {
        displayScale = target;
    } else {
        // The whole way from 1 to the pressed scale takes `duration`.
        float step = std::max(std::abs(1.0f - look.pressedScale), 0.01f) * seconds / look.duration;
        // Constant speed, stopped at the target: with scale 0.94 and duration 0.06, a 0.02 s frame
        // moves 0.02, so 1 reaches 0.94 in three frames. The 0.01 floor keeps the step above zero
        // when pressedScale is 1, so a scale left from another look still returns.
        displayScale = displayScale < target ? std::min(displayScale + step, target)
                                             : std::max(displayScale - step, target);
    }
    if (auto* rt = GetComponent<RectTransform>()) rt->SetDisplayScale(displayScale);
}

}  // namespace ck
