// The rating prompt: asks for a star rating after completing chosen levels and sends good ratings to the
// application's store page.
//
// A completed level with number n = LevelIndex + 1 schedules the prompt when n >= initialLevel, n is a
// power of two and the player has not rated yet (the int under RatedKey in the preferences store is not
// 1); with the default 4 that is after levels 4, 8, 16, 32 ... A scheduled prompt shows at the next
// LevelSummaryFinished, together with the level transition, and stays due until then.
//
// Star i (from 0) sets the rating i + 1; the mask graphic of star i is drawn exactly when i < rating.
// Submitting stores 1 under RatedKey (committed at once), opens the store page when the rating is above
// 3, raises RatingSubmitted with the rating (0 when no star was chosen) and hides; any submitted rating
// ends the prompts for good. Declining only hides, so the prompt is due again at the next such level.
// A desktop that cannot open the store page logs its address and goes on.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/core/events.h"
#include "game/ui/panel.h"

namespace ck {

class Button;

class RatePanel : public Panel {
public:
    // The preferences key of the rated flag (1 = a rating was submitted; absent = 0).
    static constexpr std::string_view RatedKey = "Rated";

    // Scene data; any may be missing. Each star carries a Mask on its own object.
    Ref<Button> rateSubmitButton;
    Ref<Button> rateDeclineButton;
    std::vector<Ref<Button>> stars;
    // The lowest level number at which the prompt may appear.
    int initialLevel = 4;

    // Sets the rating to 0 first, then the panel's show.
    void Show(bool shouldAnimate) override;

    // What star rating - 1 does: the rating, and the stars' masks drawn below it.
    void SetRating(int rating);
    void OnSubmitButtonClicked();
    void OnDeclineButtonClicked();

    void OnLevelFinished(const LevelFinished& eventData);
    void OnLevelSummaryFinished(const LevelSummaryFinished& eventData);

    bool ShowScheduled() const { return showScheduled; }
    int CurrentRating() const { return currentRating; }

protected:
    void Awake() override;

private:
    // The prompt is due at the next end of a level summary.
    bool showScheduled = false;
    // 0 to the number of stars.
    int currentRating = 0;
    Subscriptions subscriptions;
};

}  // namespace ck
