// Leaving a screen or a level.
#include "game/ui/back_to_home_button.h"

#include "game/core/game_state.h"
#include "game/core/savables.h"

namespace ck {

// Turns a click into leaving the level or going home, chosen by isLevel, which the two listeners
// subscribed here switch on and off.
void BackToHomeButton::Awake() {
    subscriptions += LevelStartRequested::AddListener<&BackToHomeButton::OnLevelStartRequested>(this);
    subscriptions += LevelTransitionFinished::AddListener<&BackToHomeButton::OnLevelTransitionFinished>(this);
}

void BackToHomeButton::OnPointerClick(const PointerEventData&) {
    VibrationRequested(VibrationType::LightImpact).Invoke();
    OnPointerClick();
}

void BackToHomeButton::OnPointerClick() {
    if (isLevel) {
        // The pause goes out before the level is reported as finished, so LevelFinished listeners
        // run after the pause listeners.
        PauseToggled(true).Invoke();
        LevelFinished(GameState::Default().Get<LevelIndexSavable>()->Value(), LevelResult::Exited, 0, 0, 0)
            .Invoke();
    } else {
        BackToHomeRequested().Invoke();
    }
}

void BackToHomeButton::OnLevelStartRequested(const LevelStartRequested&) {
    // Leaving does not clear this; only a finished transition does.
    isLevel = true;
}

void BackToHomeButton::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    isLevel = false;
}

}  // namespace ck
