// Starting the runner's levels.
#include "game/scenes/runner_level_start.h"

#include "engine/core/core.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/ui/home_panel_rush.h"

namespace ck {

void RunnerLevelStart::Awake() {
    LevelTransitionFinished::AddListener<&RunnerLevelStart::OnLevelTransitionFinished>(this);
}

void RunnerLevelStart::OnDestroy() {
    LevelTransitionFinished::RemoveListener<&RunnerLevelStart::OnLevelTransitionFinished>(this);
}

void RunnerLevelStart::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    pending = true;
}

void RunnerLevelStart::Update() {
    // The flag is up from program start until the screens' first hide, at the end of the first frame.
    if (!pending || !HomePanelRush::isShown || Time::FrameCount() <= 1) return;
    pending = false;
    LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke();
}

}  // namespace ck
