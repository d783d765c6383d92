// The slider's range and value.
#include "engine/ui/slider.h"

#include <algorithm>

namespace ck {

void Slider::SetValue(float v) {
    value = std::clamp(v, minValue, maxValue);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    maxValue = std::max(maxValue, v);
    SetValue(value);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    minValue = std::min(minValue, v);
    SetValue(value);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

}  // namespace ck
