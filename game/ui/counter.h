// An integer label that counts to a new value and pulses while it does.
//
// The label is the first UI text on the counter's object or below (inactive ones included); its authored
// text is the localization key of the label's format, with "{0}" for the number.
//
// Set(v) counts from the number shown to v over animationDuration (ease-out-quad), growing the label to
// `scale` over scaleDuration at the start and shrinking it back to 1 over scaleDuration once the count
// ends (both ease-out-cubic). A Set during a count starts from the number shown; the scale goes on from
// where it is. Set to the value already headed for, or on an inactive object, shows the value at once.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace ck {

class UiText;

class Counter : public Component {
public:
    // Seconds to count to a new value.
    float animationDuration = 0.5f;
    // Seconds of the pulse up, and of the pulse back down.
    float scaleDuration = 0.15f;
    // The label's scale at the top of the pulse.
    float scale = 1.1f;

    // Shows newValue at once (a running count is completed first).
    void Initialize(int newValue);
    // Counts to newValue.
    void Set(int newValue);

    // The value the counter is heading to.
    int CurrentValue() const { return currentValue; }
    // The number the label shows now.
    int AnimatedValue() const { return animatedValue; }

protected:
    // Finds the label and localizes its format.
    void Awake() override;
    void OnDestroy() override {}

private:
    void Show(int value);

    Ref<UiText> counter;
    std::string formatString;
    Sequence animationSequence;
    int animatedValue = 0;
    int currentValue = 0;
};

}  // namespace ck
