// The policy gate.
#include "game/ui/policy_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/feedback/feedback_event_manager.h"

namespace ck {

// The stored acceptance flag decides at start whether the gate appears, and the accept button sets
// that flag and closes the gate.
void PolicyPanel::Awake() {
    if (Button* button = acceptButton.Get())
        button->OnClick().AddListener(*this, &PolicyPanel::OnAcceptButtonClicked);
}

void PolicyPanel::Start() {
    // The hide must come first: Show completes it and then reactivates the content, whereas the
    // reverse order would end hidden.
    Hide(false);
    TryShow();
}

void PolicyPanel::TryShow() {
    if (GameState::Default().Get<PolicyAcceptedSavable>()->Value()) return;
    ButtonEffect();
    Show(false);
}

void PolicyPanel::OnAcceptButtonClicked() {
    // Stored before PolicyAccepted is raised, so its listeners already read true.
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    Hide(true);
    ButtonEffect();
    PolicyAccepted().Invoke();
}

void PolicyPanel::ButtonEffect() {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get())
        feedback->PlayFeedback(FeedbackEventType::UIBUtton);
}

}  // namespace ck
