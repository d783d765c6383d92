// The home screen: the play button, which asks for the stored level to start, and the collection button.
//
// It hides (animated) whenever another full screen is requested or a level finishes, and shows
// (animated) when the player comes back home or the transition to the next level ends. At start it stays
// hidden until the policy is accepted; then TryShow decides.
#pragma once

#include "engine/core/object.h"
#include "game/core/events.h"
#include "game/ui/panel.h"

namespace ck {

class Button;

class HomePanel : public Panel {
public:
    // Scene data; either may be missing.
    Ref<Button> playButton;
    Ref<Button> collectionButton;

    // On level index 0 it stays hidden and starts the first level at once; otherwise it shows without
    // animating.
    virtual void TryShow();

    // Raises LevelStartRequested with the stored level index; no feedback, and the panel stays.
    void OnPlayButtonClicked();
    // Plays the button feedback, then raises CollectionPanelRequested.
    void OnCollectionButtonClicked();

    void OnPolicyAccepted(const PolicyAccepted& eventData);
    void OnLevelTransitionFinished(const LevelTransitionFinished& eventData);
    void OnBackToHomeRequested(const BackToHomeRequested& eventData);
    void OnCollectionPanelRequested(const CollectionPanelRequested& eventData);
    void OnSettingsPanelRequested(const SettingsPanelRequested& eventData);
    void OnDeveloperPanelRequested(const DeveloperPanelRequested& eventData);
    void OnLevelFinished(const LevelFinished& eventData);

protected:
    // Binds the buttons and registers the listeners; OnDestroy removes the listeners.
    void Awake() override;
    // Hide(false), then TryShow() if the policy has been accepted.
    void Start() override;

private:
    Subscriptions subscriptions;
};

}  // namespace ck
