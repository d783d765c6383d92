// The bonus bar: every packed pair fills it, it drains over time, and a full bar starts bonus mode.
#pragma once

#include <functional>

#include "engine/core/core.h"

namespace ck {

class Animator;
class ParticleEffect;
class RectTransform;

class ProgressBarMergePack : public Component {
public:
    // Scene data.
    float value = 0.0f;  // fill, in the units of bonusPctThreshold
    int min = 0;         // lower bound of value and its reset value
    int max = 0;         // width of the bar graphic at a full bar, UI units
    float decreasePerSecond = 0.0f;
    Curve stepAdjutment;     // extra fill per packed pair, by level index
    int level = 0;           // set by the box
    int pairCountTotal = 0;  // set by the box
    int bonusPctThreshold = 100;
    Ref<RectTransform> bar;
    Ref<ParticleEffect> bonusParticles;
    std::function<void()> OnBonus;  // scene hooks
    std::function<void()> OnReset;
    Ref<Animator> animator;  // plays "BonusBarStepUp", "BonusBarGolden", "BonusBarReset"

    // One packed pair: value += stepAdjutment(level) + 100 / pairCountTotal (integer division; 0
    // without pairs); at the threshold the bar freezes full and OnBonus runs. Nothing in bonus mode.
    void StepUp();
    // Leaves bonus mode and empties the bar.
    void Reset();
    bool BonusModeOn() const { return bonusMode; }

protected:
    void Update() override;

private:
    void Play(const char* state);
    bool bonusMode = false;
};

}  // namespace ck
