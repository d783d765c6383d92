// The level summary: turns a completed level's score into currency and reward progress, offers to pay
// the currency a second time for a rewarded ad, then moves on.
//
// The score is the TotalScore of the last ScoreAdded delivered (0 if none ever was). The summary earns
// truncated(score × scoreToCurrencyMultiplier) currency and truncated(score × the curve at the advanced
// level index) reward progress, capped at 100; both products are taken in float, truncated toward zero.
//
// Timeline, from the end of the show animation (with the defaults): the level index goes up by one at
// once; at 0.5 s the currency and the reward progress are converted and the continue label reads "Open
// Reward" (progress 100) or "Next Level"; from 1.5 s the multiply button scales in (0.35 s, ease-out-back)
// and takes input at 1.85 s; from 3.85 s the decline button fades in (0.35 s) and takes input at 4.2 s.
//
// Moving on happens once per summary: below 100 reward progress the panel hides (animated) and raises
// LevelSummaryFinished; at 100 it hides without animation and raises RewardPanelRequested. An ad result
// that arrives after the summary has moved on (or while it is not on screen) is ignored, and a summary
// pays for one watched ad only, so a late or repeated AdFinished neither pays again nor moves on twice. A
// watched result that comes before the conversion has run converts first, then pays the second amount.
//
// Buttons and the LevelFinished listener go through the virtual operations, so a subclass's overrides
// take effect; both listeners are registered on creation and removed on destruction.
#pragma once

#include <string_view>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/events.h"
#include "game/ui/panel.h"

namespace ck {

class Button;
class CanvasGroup;
class Counter;
class UIAnimation;
class UiText;

class LevelSummaryPanel : public Panel {
public:
    // Source id of the rewarded ad that multiplies the currency.
    static constexpr std::string_view AdSourceId = "MultiplyCurrency";

    // Scene data. The multiply group carries that button's scale and input, the decline group that
    // button's opacity and input. Any of them may be missing; what is missing is skipped.
    Ref<CanvasGroup> multiplyCurrencyButtonGroup;
    Ref<Button> multiplyCurrencyButton;
    Ref<CanvasGroup> declineCurrencyButtonGroup;
    Ref<Button> declineCurrencyButton;
    // Reward progress per score point, by level index (the advanced one). An empty curve reads 0.
    Curve scoreToRewardProgressMultiplierCurve;
    // Currency per score point.
    float scoreToCurrencyMultiplier = 0.1f;
    // Shows the currency the level earned.
    Ref<Counter> currencyCounter;
    // Played at each currency conversion.
    Ref<UIAnimation> currencyAnimation;
    // The continue button's label.
    Ref<UiText> buttonText;
    // Seconds from the end of the show animation to the conversion.
    float conversionAnimationDelay = 0.5f;
    // Seconds of pause after a conversion.
    float conversionAnimationDuration = 1.0f;
    // Seconds each button takes to appear.
    float buttonsAnimationDuration = 0.35f;
    // Seconds between the multiply button taking input and the decline button starting to appear.
    float declineAnimationDelay = 2.0f;

    // The panel's show, then the buttons hidden, the counter set to the earned currency, and
    // LevelSummaryStarted and VibrationRequested(Success) raised.
    void Show(bool shouldAnimate) override;

    // A completed level: PauseToggled(paused), then Show(true). Other results are left to other screens.
    virtual void OnLevelFinished(const LevelFinished& eventData);
    // Hides the buttons and asks for the rewarded ad (ignoring the no-ads purchase). The timeline goes
    // on, so the decline button still appears at its time.
    virtual void OnMultiplyCurrencyButtonClicked();
    // Hides the buttons and moves on.
    virtual void OnDeclineCurrencyClicked();

    // Only for AdSourceId, while the summary is on screen and has not moved on. Watched: the currency is
    // paid again (the counter keeps the single amount) and the summary moves on after
    // conversionAnimationDuration. Any other result brings both buttons back at once.
    void OnAdFinished(const AdFinished& eventData);

    // The currency this summary earns (set by Show).
    int EarnedCurrency() const { return earnedCurrency; }

protected:
    // Binds the buttons and registers the listeners; OnDestroy removes the listeners.
    void Awake() override;
    void OnDestroy() override;
    // The panel's behaviour, then the conversion timeline, the level index + 1 and the ad lure.
    void OnShow() override;
    // Stops the summary's timeline (a hidden summary animates nothing), then the panel's behaviour.
    void OnHide() override;

    // Multiply group: no input, scale 0; decline group: no input, opacity 0.
    void HideButtons();
    // Moves on once per summary (see the header comment): MoveOn runs at most once.
    void Transition();
    // Where the summary goes: below 100 reward progress it hides (animated) and raises
    // LevelSummaryFinished; at 100 it hides at once and raises RewardPanelRequested.
    virtual void MoveOn();

private:
    void AnimateConversion();
    // The currency, then the reward progress and the label.
    void Convert();
    void ConvertCurrency();
    void ConvertRewardProgress();

    // The summary's own timeline, apart from the panel's show and hide.
    Sequence animationSequence;
    int earnedCurrency = 0;
    // From Show until the summary moves on or hides.
    bool isRunning = false;
    // The conversion of this summary has run.
    bool isConverted = false;
    // The ad of this summary has paid already.
    bool adRewarded = false;
    Subscriptions subscriptions;
};

}  // namespace ck
