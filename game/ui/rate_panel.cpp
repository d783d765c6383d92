// The rating prompt's schedule, its stars and the store page.
#include "game/ui/rate_panel.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui.h"

namespace ck {
namespace {

// Level results and summaries drive the prompt through one flag: a qualifying completion sets it
// and the next summary clears it and shows the panel. The stars write a single rating, from which
// their masks are redrawn and which submitting reports. The helper tests for a single set bit: 8 &
// 7 is 0, but 12 & 11 is 8.
bool IsPowerOfTwo(std::int64_t n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

void RatePanel::Awake() {
    if (Button* button = rateSubmitButton.Get())
        button->OnClick().AddListener(*this, &RatePanel::OnSubmitButtonClicked);
    if (Button* button = rateDeclineButton.Get())
        button->OnClick().AddListener(*this, &RatePanel::OnDeclineButtonClicked);
    // Each star's listener is a plain lambda, so it holds a Ref and checks it at every click
    // instead of relying on the panel still existing.
    Ref<RatePanel> self(*this);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Button* star = stars[i].Get();
        if (!star) continue;
        // Taken from the slot, so a missing star does not shift the ratings of the others.
        const int rating = static_cast<int>(i) + 1;
        star->OnClick().AddListener([self, rating] {
            if (RatePanel* panel = self.Get()) panel->SetRating(rating);
        });
    }
    subscriptions += LevelFinished::AddListener<&RatePanel::OnLevelFinished>(this);
    subscriptions += LevelSummaryFinished::AddListener<&RatePanel::OnLevelSummaryFinished>(this);
}

void RatePanel::OnLevelFinished(const LevelFinished& eventData) {
    if (eventData.LevelResult != LevelResult::Completed) return;
    // In 64 bits, so the last index still has a number.
    const std::int64_t number = static_cast<std::int64_t>(eventData.LevelIndex) + 1;
    // With initialLevel 4, index 7 gives 8 and passes, index 5 gives 6 and fails the power test,
    // and index 1 gives 2, which is too low.
    if (number < initialLevel || !IsPowerOfTwo(number)) return;
    if (Preferences().GetInt(RatedKey, 0) == 1) return;
    showScheduled = true;
}

void RatePanel::OnLevelSummaryFinished(const LevelSummaryFinished&) {
    if (!showScheduled) return;
    // Cleared before showing, so later summaries do not bring the prompt back until another level
    // qualifies.
    showScheduled = false;
    Show(true);
}

void RatePanel::Show(bool shouldAnimate) {
    // Drops a choice left over from an earlier prompt that was declined.
    SetRating(0);
    Panel::Show(shouldAnimate);
}

void RatePanel::SetRating(int rating) {
    currentRating = rating;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Button* star = stars[i].Get();
        if (!star) continue;
        if (Mask* mask = star->GetGameObject().GetComponent<Mask>())
            mask->SetShowMaskGraphic(static_cast<int>(i) < rating);
    }
}

void RatePanel::OnSubmitButtonClicked() {
    PrefsStore& store = Preferences();
    // Saved before the store page opens, so the flag does not depend on the player coming back to
    // the game.
    store.SetInt(RatedKey, 1);
    // Failure is logged by the store and the change stays pending for the next save.
    (void)store.Save();
    if (currentRating > 3) OpenURL(StorePageUrl());
    RatingSubmitted(currentRating).Invoke();
    Hide(true);
}

void RatePanel::OnDeclineButtonClicked() {
    Hide(true);
}

}  // namespace ck
