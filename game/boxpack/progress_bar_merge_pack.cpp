// The bonus bar's arithmetic and its graphic.
#include "game/boxpack/progress_bar_merge_pack.h"

#include "engine/anim/anim.h"
#include "engine/ui/rect_transform.h"

namespace ck {

// The fill drains over time and rises with each StepUp until it reaches the threshold, which
// latches bonus mode and stops both until Reset. Only Update writes the graphic's width, so a step
// or reset shows at the next Update.
void ProgressBarMergePack::Update() {
    if (!bonusMode) value -= Time::DeltaTime() * decreasePerSecond;
    if (value < static_cast<float>(min)) value = static_cast<float>(min);
    if (RectTransform* graphic = bar.Get()) {
        const glm::vec2 size = graphic->SizeDelta();
        // A value of 50 with max 300 and threshold 100 gives a width of 150; a zero threshold
        // gives 0 instead of dividing.
        const float width =
            bonusPctThreshold > 0 ? value * static_cast<float>(max) / bonusPctThreshold : 0.0f;
        graphic->SetSizeDelta({width, size.y});
    }
}

void ProgressBarMergePack::StepUp() {
    if (bonusMode) return;
    const int perPair = pairCountTotal != 0 ? 100 / pairCountTotal : 0;
    value += stepAdjutment.Evaluate(static_cast<float>(level)) + static_cast<float>(perPair);
    Play("BonusBarStepUp");
    if (value >= static_cast<float>(bonusPctThreshold)) {
        // Set before OnBonus runs, so a StepUp made from that hook returns at once.
        bonusMode = true;
        value = static_cast<float>(bonusPctThreshold);
        if (OnBonus) {
            Play("BonusBarGolden");
            if (ParticleEffect* particles = bonusParticles.Get()) particles->Play();
            OnBonus();
        }
    }
}

void ProgressBarMergePack::Reset() {
    bonusMode = false;
    Play("BonusBarReset");
    value = static_cast<float>(min);
}

void ProgressBarMergePack::Play(const char* state) {
    if (Animator* a = animator.Get()) a->Play(state);
}

}  // namespace ck
