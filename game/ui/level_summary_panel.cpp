// The summary's arithmetic, its timeline and the rewarded ad that pays twice.
#include "game/ui/level_summary_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/ui/counter.h"
#include "game/ui/ui_animation.h"

namespace ck {
namespace {

// Pays out a completed level and leads the player on. OnLevelFinished pauses the game and calls
// Show, which works out the earned currency and resets the flags of the summary. OnShow starts the
// timeline, whose first callback, Convert, changes the stored currency and reward progress.
// Declining and a watched ad both end in Transition, where isRunning lets one caller through to
// MoveOn, and the stored progress decides which event follows.
constexpr int kFullRewardProgress = RewardProgressSavable::MaxValue;

// truncated(score × factor), taken in float as the designers' numbers are; a product beyond the int
// range (or not a number) saturates instead of overflowing.
int TruncatedProduct(int score, float factor) {
    // A score of 57 with factor 0.1 gives about 5.7, which becomes 5; a score of -57 becomes -5.
    const float product = static_cast<float>(score) * factor;
    // NaN has to go before the clamp, which would pass it through to an undefined cast to int.
    if (std::isnan(product)) return 0;
    // A double holds both int limits exactly, while a float would round the upper one to
    // 2147483648, beyond int.
    const double truncated = std::trunc(static_cast<double>(product));
    return static_cast<int>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

int SaturatingAdd(int a, int b) {
    // Widening one operand makes the whole addition 64-bit, so the largest int plus 1 is computed
    // correctly and then clamped back.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int LevelScore() {
    // Read afresh by Show for the currency and by ConvertRewardProgress for the progress;
    // earnedCurrency keeps the result Show got.
    const auto& last = ScoreAdded::Last();
    return last ? last->TotalScore : 0;
}

void AcceptInput(CanvasGroup& group, bool accepts) {
    group.SetInteractable(accepts);
    group.SetBlocksRaycasts(accepts);
}

}  // namespace

void LevelSummaryPanel::Awake() {
    if (Button* button = multiplyCurrencyButton.Get())
        button->OnClick().AddListener(*this, &LevelSummaryPanel::OnMultiplyCurrencyButtonClicked);
    if (Button* button = declineCurrencyButton.Get())
        button->OnClick().AddListener(*this, &LevelSummaryPanel::OnDeclineCurrencyClicked);
    subscriptions += LevelFinished::AddListener<&LevelSummaryPanel::OnLevelFinished>(this);
    subscriptions += AdFinished::AddListener<&LevelSummaryPanel::OnAdFinished>(this);
}

void LevelSummaryPanel::OnDestroy() {
    // The timeline's callbacks capture this, so it must not outlive the panel.
    animationSequence.Kill();
}

void LevelSummaryPanel::OnLevelFinished(const LevelFinished& eventData) {
    if (eventData.LevelResult != LevelResult::Completed) return;
    PauseToggled(true).Invoke();
    Show(true);
}

void LevelSummaryPanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    isRunning = true;
    // The flags belong to one summary: an adRewarded left over from the last level would make
    // OnAdFinished ignore this level's ad.
    isConverted = false;
    adRewarded = false;
    HideButtons();
    // Fixed once here, so the first payment and the one after an ad add the same amount.
    earnedCurrency = TruncatedProduct(LevelScore(), scoreToCurrencyMultiplier);
    if (Counter* counter = currencyCounter.Get()) counter->Initialize(earnedCurrency);
    LevelSummaryStarted().Invoke();
    VibrationRequested(VibrationType::Success).Invoke();
}

void LevelSummaryPanel::OnShow() {
    Panel::OnShow();
    AnimateConversion();
    auto levelIndex = GameState::Default().Get<LevelIndexSavable>();
    // AnimateConversion has only queued its callbacks, so the curve is later read at the new
    // index: after finishing index 4 it is evaluated at 5. The last index stays where it is.
    levelIndex->SetValue(std::min(SaturatingAdd(levelIndex->Value(), 1), LevelIndexSavable::MaxValue));
    AdLureShown(std::string(AdSourceId)).Invoke();
}

void LevelSummaryPanel::OnHide() {
    animationSequence.Kill();
    // Also covers a hide that did not come from MoveOn: later ad results and Transition calls then
    // do nothing.
    isRunning = false;
    Panel::OnHide();
}

void LevelSummaryPanel::HideButtons() {
    if (CanvasGroup* group = multiplyCurrencyButtonGroup.Get()) {
        AcceptInput(*group, false);
        group->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    if (CanvasGroup* group = declineCurrencyButtonGroup.Get()) {
        AcceptInput(*group, false);
        group->SetAlpha(0.0f);
    }
}

void LevelSummaryPanel::AnimateConversion() {
    // A timeline still running from before could call Convert a second time and pay twice.
    animationSequence.Kill();
    animationSequence = Tweens::NewSequence();
    animationSequence.SetTarget(*this)
        .AppendInterval(conversionAnimationDelay)
        .AppendCallback([this] { Convert(); })
        .AppendInterval(conversionAnimationDuration);
    // The callbacks reach the groups through references, which read empty once a group is gone.
    Ref<CanvasGroup> multiply = multiplyCurrencyButtonGroup;
    Ref<CanvasGroup> decline = declineCurrencyButtonGroup;
    // A missing group still takes up its animation time, so the steps after it keep their moments.
    if (CanvasGroup* group = multiply.Get())
        animationSequence.Append(
            Tweens::Scale(group->GetTransform(), glm::vec3(1.0f), buttonsAnimationDuration)
                .SetEase(Ease::OutBack));
    else
        animationSequence.AppendInterval(buttonsAnimationDuration);
    animationSequence.AppendCallback([multiply] {
        if (CanvasGroup* group = multiply.Get()) AcceptInput(*group, true);
    });
    animationSequence.AppendInterval(declineAnimationDelay);
    if (CanvasGroup* group = decline.Get())
        animationSequence.Append(Tweens::Fade(*group, 1.0f, buttonsAnimationDuration).SetEase(Ease::OutQuad));
    else
        animationSequence.AppendInterval(buttonsAnimationDuration);
    animationSequence.AppendCallback([decline] {
        if (CanvasGroup* group = decline.Get()) AcceptInput(*group, true);
    });
}

void LevelSummaryPanel::Convert() {
    // Tells the ad callback in OnAdFinished that the first payment is made and it has only the
    // second to add.
    isConverted = true;
    ConvertCurrency();
    ConvertRewardProgress();
}

void LevelSummaryPanel::ConvertCurrency() {
    auto currency = GameState::Default().Get<CurrencySavable>();
    // The lower bound matters when a negative score makes earnedCurrency negative: the balance
    // stops at MinValue.
    currency->SetValue(std::max(SaturatingAdd(currency->Value(), earnedCurrency), CurrencySavable::MinValue));
    if (UIAnimation* animation = currencyAnimation.Get()) animation->Play();
}

void LevelSummaryPanel::ConvertRewardProgress() {
    const int levelIndex = GameState::Default().Get<LevelIndexSavable>()->Value();
    const float multiplier = scoreToRewardProgressMultiplierCurve.Evaluate(static_cast<float>(levelIndex));
    const int gain = TruncatedProduct(LevelScore(), multiplier);
    auto progress = GameState::Default().Get<RewardProgressSavable>();
    // A stored 95 plus a gain of 12 ends at 100; the other 7 are dropped.
    progress->SetValue(std::clamp(SaturatingAdd(progress->Value(), gain), RewardProgressSavable::MinValue,
                                  kFullRewardProgress));
    if (UiText* text = buttonText.Get())
        text->SetText(progress->Value() >= kFullRewardProgress ? "Open Reward" : "Next Level");
}

void LevelSummaryPanel::OnMultiplyCurrencyButtonClicked() {
    // Input is closed before the request goes out, so a second click cannot ask for another ad.
    HideButtons();
    AdRequested(AdType::Rewarded, std::string(AdSourceId), true).Invoke();
}

void LevelSummaryPanel::OnDeclineCurrencyClicked() {
    HideButtons();
    Transition();
}

void LevelSummaryPanel::OnAdFinished(const AdFinished& eventData) {
    if (eventData.SourceId != AdSourceId || !isRunning) return;
    // Once the reward is in, the summary is on its way out: the closing report of the same rewarded ad
    // (Skipped) must not bring the buttons back for a second ad.
    if (adRewarded) return;
    if (eventData.AdResult != AdResult::Watched) {
        if (CanvasGroup* group = multiplyCurrencyButtonGroup.Get()) {
            group->GetTransform().SetLocalScale(glm::vec3(1.0f));
            AcceptInput(*group, true);
        }
        if (CanvasGroup* group = declineCurrencyButtonGroup.Get()) {
            group->SetAlpha(1.0f);
            AcceptInput(*group, true);
        }
        return;
    }
    // Set before the timeline starts, so a repeated result during its pause stops at the check
    // above.
    adRewarded = true;
    // Drops what is left of the first timeline, such as the decline button's fade, which would
    // otherwise offer that button during the second payment.
    animationSequence.Kill();
    animationSequence = Tweens::NewSequence();
    animationSequence.SetTarget(*this)
        .AppendCallback([this] {
            // A result that comes before the conversion (it cannot come from the button, which waits for
            // it) would otherwise cancel the first payment and the reward progress with the timeline.
            if (!isConverted) Convert();
            ConvertCurrency();
        })
        .AppendInterval(conversionAnimationDuration)
        .AppendCallback([this] { Transition(); });
}

void LevelSummaryPanel::Transition() {
    if (!isRunning) return;
    // Cleared before MoveOn, so an event raised there finds the summary already closed.
    isRunning = false;
    MoveOn();
}

void LevelSummaryPanel::MoveOn() {
    // Reads what ConvertRewardProgress stored, so the conversion has to run earlier for this
    // level's gain to count.
    if (GameState::Default().Get<RewardProgressSavable>()->Value() < kFullRewardProgress) {
        Hide(true);
        LevelSummaryFinished().Invoke();
    } else {
        Hide(false);
        RewardPanelRequested().Invoke();
    }
}

}  // namespace ck
