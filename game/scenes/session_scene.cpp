// The headless session scene.
#include "game/scenes/session_scene.h"

#include "game/core/events.h"

namespace ck {

// Builds a scene with one object, whose GameSession raises LevelStartRequested with 0 from Start
// and does nothing in Awake.
void GameSession::Awake() {}

void GameSession::Start() {
    LevelStartRequested(0).Invoke();
}

void BuildSessionScene(Scene& scene) {
    scene.CreateGameObject("Session").AddComponent<GameSession>();
}

}  // namespace ck
