// A bar that slides to a new value, with an optional percentage label and an optional Counter.
//
// The bar is the first slider on its object or below; the counter the first Counter there, if any. The
// percentage is value × 100 / the slider's maximum, truncated to a whole number and shown in the
// "CompletedPctFormat" text.
//
// Every Set is followed by OnAnimationFinished: at once when there is nothing to animate (the value is
// the one already headed for, or the bar is inactive), else when the slide ends. A slide cut short by
// a later Set does not report; one completed by Initialize does.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace ck {

class Slider;
class UiText;
class Counter;

class ProgressBar : public Component {
public:
    // Seconds to slide to a new value.
    float animationDuration = 0.5f;
    // Scene data, optional: the percentage label.
    Ref<UiText> labelCompleted;

    // Shows newValue at once (a running slide is completed first, with its report); the counter shows
    // newValue truncated.
    void Initialize(float newValue);
    // Slides to newValue, then OnAnimationFinished(); the counter counts to newValue truncated.
    void Set(float newValue);

    float AnimatedValue() const { return animatedValue; }
    float CurrentValue() const { return currentValue; }

    // The whole percentage a value shows as on a bar with this maximum (0 for a maximum of 0).
    static int CompletedPercent(float value, float maxValue);

protected:
    // Finds the slider and the counter.
    void Awake() override;
    void OnDestroy() override {}
    // Called after every Set, when its value is reached.
    virtual void OnAnimationFinished() {}

    // Shows a value on the slider and the label.
    void UpdateValue(float value);

    Ref<Slider> slider;
    Ref<Counter> counter;

private:
    Sequence animationSequence;
    float animatedValue = 0.0f;
    float currentValue = 0.0f;
};

}  // namespace ck
