// The revive offer after a failed level: continue the level for a rewarded ad, or decline.
//
// Every failed level raises PauseToggled(paused) and shows the offer; there is no limit on revives. The
// revive button hides the buttons and asks for the rewarded ad (ignoring the no-ads purchase); a watched
// ad raises PauseToggled(false), then ReviveUsed, and hides the offer, and the level goes on where it
// stood; any other result brings the buttons back. Declining raises ReviveDeclined (the transition
// follows, and the same level is played again) and hides the offer.
//
// An ad result counts only while the offer is open (from Show until it is used, declined or hidden), so a
// late or repeated AdFinished cannot revive a level that has already moved on.
//
// The buttons go through the virtual operations, so a subclass's overrides take effect.
#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "game/core/events.h"
#include "game/ui/panel.h"

namespace ck {

class Button;
class CanvasGroup;

class RevivePanel : public Panel {
public:
    // Source id of the rewarded ad that revives.
    static constexpr std::string_view AdSourceId = "Revive";

    // Scene data; any may be missing. The group carries both buttons' opacity and input.
    Ref<Button> reviveButton;
    Ref<Button> declineReviveButton;
    Ref<CanvasGroup> buttonGroup;

    // The panel's show, then the buttons appear (opacity 1, taking input).
    void Show(bool shouldAnimate) override;

    virtual void OnReviveButtonClicked();
    virtual void OnDeclineReviveButtonClicked();

    // Failed only.
    void OnLevelFinished(const LevelFinished& eventData);
    // AdSourceId only, while the offer is open.
    void OnAdFinished(const AdFinished& eventData);

protected:
    void Awake() override;
    // The panel's behaviour, then AdLureShown with AdSourceId.
    void OnShow() override;
    // Closes the offer, then the panel's behaviour.
    void OnHide() override;

    // Opacity 1 or 0 and input on or off, together.
    void SetButtonsVisible(bool visible);
    // A watched ad: PauseToggled(false), ReviveUsed, and the offer hides (the level goes on).
    virtual void Revive();

private:
    bool isOpen = false;
    Subscriptions subscriptions;
};

}  // namespace ck
