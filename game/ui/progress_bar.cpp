// The slide of a progress bar and its percentage.
#include "game/ui/progress_bar.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/localization/localization_manager.h"
#include "game/ui/counter.h"

namespace ck {

// Set either jumps through Initialize or runs a tween that feeds each step to UpdateValue, which
// moves slider and label together. currentValue holds the target and animatedValue what is on
// display.
void ProgressBar::Awake() {
    slider = GetGameObject().GetComponentInChildren<Slider>(true);
    counter = GetGameObject().GetComponentInChildren<Counter>(true);
    if (!slider) Log("ui")->warn("ProgressBar on '{}' has no slider", GetGameObject().Name());
}

int ProgressBar::CompletedPercent(float value, float maxValue) {
    // Written as a negation so that a NaN maximum also gives 0.
    if (!(maxValue > 0.0f)) return 0;
    // A fraction such as 29 / 100 is stored just below 0.29; a hair of slack keeps it at 29 % while
    // 0.999 still shows 99 %.
    const double percent = static_cast<double>(value) * 100.0 / static_cast<double>(maxValue);
    // The slack takes the sign of the percentage: 0.29f of 1 gives about 28.999999, plus 0.0001 is
    // 29.00009, truncated to 29.
    return static_cast<int>(std::trunc(percent + (percent >= 0 ? 1e-4 : -1e-4)));
}

void ProgressBar::UpdateValue(float value) {
    animatedValue = value;
    Slider* bar = slider.Get();
    if (bar) bar->SetValue(value);
    if (UiText* label = labelCompleted.Get()) {
        const float maxValue = bar ? bar->MaxValue() : 1.0f;
        label->SetFormatted(LocalizationManager::Localize("CompletedPctFormat"),
                            CompletedPercent(value, maxValue));
    }
}

void ProgressBar::Initialize(float newValue) {
    currentValue = newValue;
    // Completing the old slide writes its own target to the bar, so this has to precede the update
    // to newValue.
    animationSequence.Complete(true);
    UpdateValue(newValue);
    if (Counter* c = counter.Get()) c->Initialize(static_cast<int>(std::trunc(newValue)));
}

void ProgressBar::Set(float newValue) {
    if (newValue == currentValue || !GetGameObject().ActiveInHierarchy()) {
        Initialize(newValue);
        OnAnimationFinished();
        return;
    }
    currentValue = newValue;
    // Killed, not completed, so the bar stays where it is and the new slide starts there: Set(20)
    // during a slide from 0 to 10 that has reached 6 runs from 6 to 20.
    animationSequence.Kill();
    animationSequence = Tweens::NewSequence();
    animationSequence.SetTarget(*this)
        .Insert(0.0f,
                Tweens::Value(animatedValue, newValue, animationDuration, [this](float v) { UpdateValue(v); })
                    .SetEase(Ease::OutQuad))
        .AppendCallback([this] { OnAnimationFinished(); });
    if (Counter* c = counter.Get()) c->Set(static_cast<int>(std::trunc(newValue)));
}

}  // namespace ck
