// Scoring the crowd's growth.
#include "game/runner/crowd_score.h"

#include "game/core/events.h"
#include "game/runner/game_manager.h"
#include "game/runner/main_character.h"

namespace ck {

// Turns changes in the character's Points() into score. A LevelStarted event clears the total and
// takes the current size as the baseline; LateUpdate then compares each frame's size with
// lastPoints and raises ScoreAdded for growth.
void CrowdScore::Awake() {
    subscriptions += LevelStarted::AddListener<&CrowdScore::OnLevelStarted>(this);
}

void CrowdScore::OnLevelStarted(const LevelStarted&) {
    totalScore = 0;
    const MainCharacter* character = MainCharacter::Instance.Get();
    lastPoints = character ? character->Points() : -1;
}

void CrowdScore::LateUpdate() {
    const MainCharacter* character = MainCharacter::Instance.Get();
    if (!character) return;
    const int points = character->Points();
    const int gained = lastPoints < 0 ? 0 : points - lastPoints;
    // Stored before the early return, so losses and changes outside play still move the baseline:
    // 10, 7, 9 scores 2 for the last step.
    lastPoints = points;
    if (gained <= 0 || !GameManager::gameOn) return;
    const int score = gained * pointsPerMember;
    totalScore += score;
    ScoreAdded(score, totalScore, character->HeadPos() + glm::vec3(0.0f, popupHeight, 0.0f)).Invoke();
}

}  // namespace ck
