// The revive offer and its rewarded ad.
#include "game/ui/revive_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"

namespace ck {

// A failed level opens the offer, and from then on isOpen decides whether an ad result still
// counts. Both ways out clear it before raising their events and starting the hide.
void RevivePanel::Awake() {
    if (Button* button = reviveButton.Get())
        button->OnClick().AddListener(*this, &RevivePanel::OnReviveButtonClicked);
    if (Button* button = declineReviveButton.Get())
        button->OnClick().AddListener(*this, &RevivePanel::OnDeclineReviveButtonClicked);
    subscriptions += LevelFinished::AddListener<&RevivePanel::OnLevelFinished>(this);
    subscriptions += AdFinished::AddListener<&RevivePanel::OnAdFinished>(this);
}

void RevivePanel::OnLevelFinished(const LevelFinished& eventData) {
    if (eventData.LevelResult != LevelResult::Failed) return;
    PauseToggled(true).Invoke();
    Show(true);
}

void RevivePanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    // Set after the base show, which may complete a running hide whose OnHide clears isOpen. Set
    // earlier, it could be lost and the ad result ignored.
    isOpen = true;
    SetButtonsVisible(true);
}

void RevivePanel::OnShow() {
    Panel::OnShow();
    AdLureShown(std::string(AdSourceId)).Invoke();
}

void RevivePanel::OnHide() {
    isOpen = false;
    Panel::OnHide();
}

void RevivePanel::SetButtonsVisible(bool visible) {
    CanvasGroup* group = buttonGroup.Get();
    if (!group) return;
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

void RevivePanel::OnReviveButtonClicked() {
    // Hidden before the request, so a second click cannot ask for another ad, and a result
    // arriving during Invoke can still bring the buttons back.
    SetButtonsVisible(false);
    AdRequested(AdType::Rewarded, std::string(AdSourceId), true).Invoke();
}

void RevivePanel::OnAdFinished(const AdFinished& eventData) {
    if (eventData.SourceId != AdSourceId || !isOpen) return;
    if (eventData.AdResult != AdResult::Watched) {
        SetButtonsVisible(true);
        return;
    }
    // Cleared here and not left to OnHide, which comes only when the hide animation ends; a
    // repeated result in between would revive twice.
    isOpen = false;
    Revive();
}

void RevivePanel::Revive() {
    PauseToggled(false).Invoke();
    ReviveUsed().Invoke();
    Hide(true);
}

void RevivePanel::OnDeclineReviveButtonClicked() {
    // Closes the offer at once, so an ad result arriving while the panel animates out is ignored.
    isOpen = false;
    ReviveDeclined().Invoke();
    Hide(true);
}

}  // namespace ck
