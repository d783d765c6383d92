// The count and the pulse of a counter.
#include "game/ui/counter.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/localization/localization_manager.h"

namespace ck {

// Counts a label towards a target: currentValue is the target, animatedValue the number on screen,
// and Show writes the latter together with the label. The format is read here, before the first
// Show overwrites the authored text.
void Counter::Awake() {
    counter = GetGameObject().GetComponentInChildren<UiText>(true);
    if (UiText* label = counter.Get())
        formatString = LocalizationManager::Localize(label->Text());
    else
        Log("ui")->warn("Counter on '{}' has no text to count in", GetGameObject().Name());
}

void Counter::Show(int value) {
    animatedValue = value;
    if (UiText* label = counter.Get()) label->SetFormatted(formatString, value);
}

void Counter::Initialize(int newValue) {
    currentValue = newValue;
    // Completed before Show, so that the old count's last value cannot overwrite the new one.
    animationSequence.Complete(true);
    Show(newValue);
}

void Counter::Set(int newValue) {
    if (newValue == currentValue || !GetGameObject().ActiveInHierarchy()) {
        Initialize(newValue);
        return;
    }
    currentValue = newValue;
    // Stops the old count where it is, leaving animatedValue as the start of the new one.
    animationSequence.Kill();

    animationSequence = Tweens::NewSequence();
    animationSequence.SetTarget(*this).Insert(
        0.0f, Tweens::Value(animatedValue, newValue, animationDuration, [this](int v) {
                  Show(v);
              }).SetEase(Ease::OutQuad));
    if (UiText* label = counter.Get()) {
        Transform& labelTransform = label->GetTransform();
        // With the default times the label grows until 0.15 s, the count ends at 0.5 s and the
        // label is back to 1 at 0.65 s.
        animationSequence
            .Insert(0.0f, Tweens::Scale(labelTransform, scale, scaleDuration).SetEase(Ease::OutCubic))
            .Insert(animationDuration,
                    Tweens::Scale(labelTransform, 1.0f, scaleDuration).SetEase(Ease::OutCubic));
    }
}

}  // namespace ck
