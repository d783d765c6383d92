// Starting and ending box-game levels.
#include "game/boxpack/game_controller.h"

#include "game/boxpack/item_spawner.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"

namespace ck {
namespace {

// Runs the level at the stored index when the scene starts, and raises the events for its start
// and end. The index is read afresh each time and never changed here, so StartLevel repeats the
// same level until something else stores another.
int StoredLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}

}  // namespace

void GameController::Awake() {
    instance = this;
}

void GameController::OnDestroy() {
    // Another controller may have registered itself since; only the registered one clears the
    // pointer.
    if (instance.Get() == this) instance.Reset();
}

void GameController::Start() {
    StartLevel();
}

void GameController::StartLevel() {
    const int level = StoredLevelIndex();
    if (ItemSpawner* spawner = itemSpawner.Get()) spawner->Init(level);
    LevelStarted(level, false).Invoke();
}

void GameController::EndLevel(int scoreAdded, int scoreTotal) {
    if (GameObject* highlight = bonusHighlight.Get()) highlight->SetActive(false);
    ScoreAdded(scoreAdded, scoreTotal, glm::vec3(0.0f)).Invoke();
    LevelFinished(StoredLevelIndex(), LevelResult::Completed, 0, 0, 0).Invoke();
}

}  // namespace ck
