// The back button: on a secondary screen it goes home; inside a level it leaves the level.
//
// "Inside a level" runs from LevelStartRequested to the end of the next level transition, so a level
// that was left stays "inside" until its transition finishes.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"
#include "game/core/events.h"

namespace ck {

class BackToHomeButton : public Component, public PointerClickHandler {
public:
    // A click raises VibrationRequested(LightImpact), then does OnPointerClick().
    void OnPointerClick(const PointerEventData& data) override;
    // Inside a level: PauseToggled(paused), then LevelFinished(level index, Exited, 0, 0, 0); else
    // BackToHomeRequested. For buttons that call it directly (without the vibration).
    void OnPointerClick();

    bool IsLevel() const { return isLevel; }

    void OnLevelStartRequested(const LevelStartRequested& eventData);
    void OnLevelTransitionFinished(const LevelTransitionFinished& eventData);

protected:
    void Awake() override;

private:
    bool isLevel = false;
    Subscriptions subscriptions;
};

}  // namespace ck
