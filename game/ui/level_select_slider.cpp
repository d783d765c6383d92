// The level slider and its label.
#include "game/ui/level_select_slider.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"

namespace ck {

void LevelSelectSlider::Awake() {
    if (Slider* s = slider.Get()) s->OnValueChanged().AddListener(*this, &LevelSelectSlider::OnValueChanged);
}

void LevelSelectSlider::OnEnable() {
    Slider* s = slider.Get();
    if (!s) return;
    const float before = s->Value();
    s->SetValue(static_cast<float>(GameState::Default().Get<LevelIndexSavable>()->Value() + 1));
    // The slider reports no change when it already stood there (a range starting at 1 and level 1);
    // the player's first move must not be taken for this one then.
    if (!isInitialized && s->Value() == before) {
        ShowNumber(s->Value());
        isInitialized = true;
    }
}

void LevelSelectSlider::ShowNumber(float v) const {
    if (UiText* label = levelIndexLabel.Get())
        label->SetText(std::to_string(static_cast<long long>(std::trunc(v))));
}

void LevelSelectSlider::OnValueChanged(float v) {
    ShowNumber(v);
    if (!isInitialized) {
        isInitialized = true;
        return;
    }
    GameState::Default().Get<LevelIndexSavable>()->SetValue(static_cast<int>(std::trunc(v)) - 1);
    LevelTransitionStarted().Invoke();
}

}  // namespace ck
