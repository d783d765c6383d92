// A slider that picks the level: it shows the stored level number, and moving it stores the level
// chosen and has the level-number displays refresh.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class Slider;
class UiText;

class LevelSelectSlider : public Component {
public:
    // Scene data; the slider's range is the range of level numbers offered.
    Ref<Slider> slider;
    Ref<UiText> levelIndexLabel;

    // The label shows the whole part of v. Every change but the one that puts the stored level on the
    // slider also stores level index = (whole part of v) - 1 and raises LevelTransitionStarted.
    void OnValueChanged(float v);

    bool IsInitialized() const { return isInitialized; }

protected:
    void Awake() override;
    // Puts the stored level number on the slider.
    void OnEnable() override;

private:
    void ShowNumber(float v) const;

    bool isInitialized = false;
};

}  // namespace ck
