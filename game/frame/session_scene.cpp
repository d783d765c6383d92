// The headless session scene.
#include "game/frame/session_scene.h"

#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"

namespace ck {

void GameSession::Awake() {
    // Obtaining each value creates it at its default on the first run, so both documents exist.
    auto& state = GameState::Default();
    state.Get<LevelIndexSavable>();
    state.Get<CurrencySavable>();
    state.Get<RewardProgressSavable>();
    state.Get<PolicyAcceptedSavable>();
    auto& settings = GameSettings::Default();
    settings.Get<AudioSettingSavable>();
    settings.Get<MusicSettingSavable>();
    settings.Get<VibrationsSettingSavable>();
}

void GameSession::Start() {
    if (requestLevelOnStart)
        LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke();
}

GameSession& BuildSessionScene(Scene& scene) {
    return scene.CreateGameObject("Session").AddComponent<GameSession>();
}

}  // namespace ck
