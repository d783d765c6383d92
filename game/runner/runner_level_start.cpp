// Starting the runner's levels.
#include "game/runner/runner_level_start.h"

#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/runner/home_panel_rush.h"

namespace ck {

void RunnerLevelStart::Awake() {
    subscriptions += LevelTransitionFinished::AddListener<&RunnerLevelStart::OnLevelTransitionFinished>(this);
}

void RunnerLevelStart::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    pending = true;
}

void RunnerLevelStart::Update() {
    // The flag is also up from program start until the screen's first hide; it counts once the screen
    // has been shown.
    const HomePanelRush* screen = home.Get();
    if (!pending || !screen || !screen->WasShown() || !HomePanelRush::isShown) return;
    pending = false;
    LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke();
}

}  // namespace ck
