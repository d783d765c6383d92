// The policy gate: shown without animation at start until the player accepts the privacy policy, once
// per installation. Accepting stores the acceptance, hides the screen and raises PolicyAccepted, on
// which the home screen tries to show.
#pragma once

#include "engine/core/object.h"
#include "game/ui/panel.h"

namespace ck {

class Button;

class PolicyPanel : public Panel {
public:
    // Scene data.
    Ref<Button> acceptButton;

    // Stores the acceptance, hides (animated), plays the button feedback, raises PolicyAccepted.
    void OnAcceptButtonClicked();
    // The button feedback, for the screen's other buttons.
    void ButtonEffect();

protected:
    void Awake() override;
    // Hide(false); then, unless the policy was accepted before, the button feedback and Show(false).
    void Start() override;

private:
    void TryShow();
};

}  // namespace ck
