// A slider widget: a value kept inside [MinValue, MaxValue]. Headless it is state only; drawing and
// dragging it come with the rest of the widgets.
#pragma once

#include "engine/core/component.h"

namespace ck {

class Slider : public Component {
public:
    float Value() const { return value; }
    // Clamped to the range.
    void SetValue(float v);

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Setting either end pulls the other along if needed, and re-clamps the value.
    void SetMinValue(float v);
    void SetMaxValue(float v);

    // Where the value sits in the range, 0 .. 1 (0 for an empty range).
    float NormalizedValue() const;

private:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
};

}  // namespace ck
