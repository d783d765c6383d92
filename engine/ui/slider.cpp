// The slider's range and value, its fill and handle, and setting it from the pointer.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace ck {

// Keeps a value within a range and mirrors it in the anchors of the fill and handle. Setters and
// pointer input all end in Set, which limits the value, moves the rectangles and then raises the
// event. A press or drag becomes a point in the track's own space, then a fraction of its length,
// then a value.
Slider::Slider() {
    look.pressedScale = 1.0f;
}

float Slider::Clamped(float v) const {
    v = std::clamp(v, minValue, maxValue);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // The rectangles are refreshed even for an unchanged value because the range may have moved:
    // value 5 goes from fraction 0.5 to 0.25 when the maximum rises from 10 to 20, with no event.
    if (v == value) {
        UpdateVisuals();
        return;
    }
    value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    // Must come before Set, since std::clamp needs a minimum no greater than the maximum. Raising
    // the minimum of 0..1 to 5 makes both ends and the value 5.
    maxValue = std::max(maxValue, v);
    Set(value, true);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    minValue = std::min(minValue, v);
    Set(value, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    Set(value, true);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    Set(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), true);
}

RectTransform* Slider::FillRect() const {
    return fillRect.Get();
}

RectTransform* Slider::HandleRect() const {
    return handleRect.Get();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = rect;
    if (rect)
        if (auto* g = rect->GetComponent<Graphic>()) SetTargetGraphic(g);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction = d;
    UpdateVisuals();
}

// Only the anchors along the slider's axis carry the value; the handle keeps its others. At
// fraction 0.3, RightToLeft gives the fill 0.7 to 1 and puts the handle at 0.7.
void Slider::UpdateVisuals() const {
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        if (reversed)
            min[axis] = 1.0f - t;
        else
            max[axis] = t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

// The handle's parent comes first because the handle's anchors are fractions of that rectangle, so
// pointer and handle are measured on the same length.
RectTransform* Slider::Track() const {
    if (RectTransform* handle = handleRect.Get())
        if (RectTransform* p = handle->ParentRect()) return p;
    if (RectTransform* fill = fillRect.Get())
        if (RectTransform* p = fill->ParentRect()) return p;
    return GetComponent<RectTransform>();
}

void Slider::MoveTo(glm::vec2 screenPoint) {
    RectTransform* track = Track();
    if (!track) return;
    auto local = track->WorldToLocal(screenPoint - grip);
    if (!local) return;
    const Rect r = track->GetRect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (length <= 0.0f) return;
    // Local points are measured from the pivot, so the rectangle's near edge is subtracted: on a
    // 200-wide track with a centred pivot, x = 50 gives (50 + 100) / 200 = 0.75, or 0.25 when
    // reversed.
    float t = vertical ? (local->y - r.y) / length : (local->x - r.x) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base records the press, which OnDrag requires through IsPointerDown.
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    grip = glm::vec2(0.0f);
    RectTransform* handle = handleRect.Get();
    // Pressing the handle leaves the value alone and stores the offset from its centre; gripped 6
    // pixels to the right, later drags aim 6 pixels left of the pointer.
    if (handle && handle->GetGameObject().ActiveInHierarchy() && handle->ContainsWorldPoint(data.position))
        grip = data.position - handle->WorldCenter();
    else
        MoveTo(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (!IsInteractable() || !IsPointerDown()) return;
    MoveTo(data.position);
}

}  // namespace ck
