// A slider: a value inside [MinValue, MaxValue], shown by a fill and a handle, set by pressing or
// dragging along it.
//
// The fill rectangle's anchors span from the start to the value and the handle's anchors sit at the
// value (both children of the slider's tree; either may be missing). Pressing on the track moves the
// value to the pointer; pressing on the handle keeps the grip, so the handle does not jump. The track
// is the handle's parent rectangle, else the fill's parent's, else the slider's own. Headless, or
// without any rectangles (a progress value only), it is the value and its range.
//
// OnValueChanged runs whenever the value changes (SetValue, a drag, a new range that clamps it), not
// for SetValueWithoutNotify and not when the value stays.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ck {

class RectTransform;

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // A slider's press only tints its handle.
    Slider();

    float Value() const { return value; }
    // Clamped to the range (and rounded with WholeNumbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Setting either end pulls the other along if needed, and re-clamps the value.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers; }
    // On: the value is rounded to the nearest whole number.
    void SetWholeNumbers(bool value);

    // Where the value sits in the range, 0 .. 1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    UiEvent<float>& OnValueChanged() { return onValueChanged; }

    RectTransform* FillRect() const;
    void SetFillRect(RectTransform* value);
    RectTransform* HandleRect() const;
    // The handle's first Graphic becomes the target of the pressed look when none is set.
    void SetHandleRect(RectTransform* value);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);

    void OnPointerDown(const PointerEventData& data) override;
    bool UseDragThreshold() const override { return false; }
    void OnDrag(const PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals() const;
    void MoveTo(glm::vec2 screenPoint);
    RectTransform* Track() const;

    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    glm::vec2 grip{0.0f};  // pointer minus handle centre at the press, pixels
    UiEvent<float> onValueChanged;
};

}  // namespace ck
