// The home screen's buttons and the events that show and hide it.
#include "game/ui/home_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/feedback/feedback_event_manager.h"

namespace ck {

// Turns button clicks and game events into showing or hiding the home screen and into requests for
// other screens. Awake binds the clicks and gathers the listeners in subscriptions, then Start
// picks the first state. Acceptance of the policy, whether already stored or just announced, leads
// to TryShow, which either shows the panel or takes the same path as a press of play.
void HomePanel::Awake() {
    if (Button* button = playButton.Get())
        button->OnClick().AddListener(*this, &HomePanel::OnPlayButtonClicked);
    if (Button* button = collectionButton.Get())
        button->OnClick().AddListener(*this, &HomePanel::OnCollectionButtonClicked);
    subscriptions += PolicyAccepted::AddListener<&HomePanel::OnPolicyAccepted>(this);
    subscriptions += LevelTransitionFinished::AddListener<&HomePanel::OnLevelTransitionFinished>(this);
    subscriptions += BackToHomeRequested::AddListener<&HomePanel::OnBackToHomeRequested>(this);
    subscriptions += CollectionPanelRequested::AddListener<&HomePanel::OnCollectionPanelRequested>(this);
    subscriptions += SettingsPanelRequested::AddListener<&HomePanel::OnSettingsPanelRequested>(this);
    subscriptions += DeveloperPanelRequested::AddListener<&HomePanel::OnDeveloperPanelRequested>(this);
    subscriptions += LevelFinished::AddListener<&HomePanel::OnLevelFinished>(this);
}

void HomePanel::Start() {
    // Hiding comes first because TryShow does not call Show on level index 0, and without an
    // accepted policy nothing else here would hide the panel.
    Hide(false);
    if (GameState::Default().Get<PolicyAcceptedSavable>()->Value()) TryShow();
}

void HomePanel::TryShow() {
    // With index 0 stored, LevelStartRequested(0) goes out without a press; with index 3 the panel
    // waits for one.
    if (GameState::Default().Get<LevelIndexSavable>()->Value() != 0)
        Show(false);
    else
        OnPlayButtonClicked();
}

void HomePanel::OnPlayButtonClicked() {
    // The index is read at the click, so a level stored while the panel was up is the one
    // requested.
    LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke();
}

void HomePanel::OnCollectionButtonClicked() {
    // The feedback is optional: with no manager instance the request below is still raised.
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get())
        feedback->PlayFeedback(FeedbackEventType::UIBUtton);
    CollectionPanelRequested().Invoke();
}

void HomePanel::OnPolicyAccepted(const PolicyAccepted&) {
    TryShow();
}
void HomePanel::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    Show(true);
}
void HomePanel::OnBackToHomeRequested(const BackToHomeRequested&) {
    Show(true);
}
void HomePanel::OnCollectionPanelRequested(const CollectionPanelRequested&) {
    Hide(true);
}
void HomePanel::OnSettingsPanelRequested(const SettingsPanelRequested&) {
    Hide(true);
}
void HomePanel::OnDeveloperPanelRequested(const DeveloperPanelRequested&) {
    Hide(true);
}
void HomePanel::OnLevelFinished(const LevelFinished&) {
    Hide(true);
}

}  // namespace ck
