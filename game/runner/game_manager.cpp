// Track generation and the restart of a level.
#include "game/runner/game_manager.h"
#include "game/runner/runner_geometry.h"

#include <cmath>
#include <string>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/platform/publisher_analytics.h"
#include "engine/platform/services.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/runner/lane_follow_1st_dude.h"
#include "game/runner/main_character.h"
#include "game/runner/main_member.h"
#include "game/runner/tile.h"

namespace ck {
namespace {

using runner_geometry::kTileLength;
// Lays the track ahead of the crowd tile by tile and resets the level for another run. Start seeds
// the track with the template tile; each Update then lets RegenerateTiles append a copy once the
// last tile lies less than this lead beyond the character's head. tileLast marks where the next
// tile goes, and tileTrack keeps the tiles in order so that a distance can be turned into an
// index. InitGame empties the crowd, rebuilds both and sets gameOn at the end.
constexpr float kTrackLead = 80.0f;

int StoredLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}

}  // namespace

void GameManager::Awake() {
    instance = this;
}

void GameManager::Start() {
    Services::Get<PublisherAnalytics>().OnGameStarted(std::to_string(StoredLevelIndex()));
    tileTrack = {tileTemplate};
    tileLast = tileTemplate;
}

void GameManager::Update() {
    RegenerateTiles();
}

float GameManager::LevelLength() const {
    // Halves round away from zero: a curve value of 120.5 gives 121.
    return std::round(lvLength.Evaluate(static_cast<float>(StoredLevelIndex())));
}

void GameManager::RegenerateTiles() {
    Tile* last = tileLast.Get();
    GameObject* parent = dynamicLevel.Get();
    if (!last || !parent) return;
    // Until there is a character, the manager's own position stands in for the head.
    const glm::vec3 head =
        MainCharacter::Instance ? MainCharacter::Instance->HeadPos() : GetTransform().Position();
    const glm::vec3 lastPos = last->GetTransform().Position();
    // With the head at z 30, a last tile at 109 gets a successor and one at 110 does not. Each
    // call adds at most one tile, so a longer gap closes over several frames.
    if (!(lastPos.z < head.z + kTrackLead)) return;

    // Placed under dynamicLevel, which is how InitGame finds the tile again to remove it.
    GameObject& copy = tilePrefab.Instantiate(GetScene(), lastPos + glm::vec3(0.0f, 0.0f, kTileLength),
                                              glm::quat(1, 0, 0, 0), &parent->GetTransform());
    Tile* tile = copy.GetComponent<Tile>();
    tileLast = tile;
    tile->Init(tileCounter++);
    tileTrack.push_back(tile);
}

float GameManager::tileIndex(float distance) {
    // A distance of -7 maps to 0, and each further kTileLength adds 1.
    return (distance + 7.0f) / kTileLength;
}

Tile* GameManager::GetTileOverDistance(float distance) const {
    // Truncation goes towards zero: 2.9 picks tile 2.
    const float k = std::trunc(tileIndex(distance));
    // Checked while still a float, because converting a negative, NaN or oversized value to
    // std::size_t is undefined. The negated comparison also catches NaN.
    if (!(k >= 0.0f) || k >= static_cast<float>(tileTrack.size())) return nullptr;
    return tileTrack[static_cast<std::size_t>(k)].Get();
}

void GameManager::InitGame() {
    Services::Get<PublisherAnalytics>().OnGameStarted(std::to_string(StoredLevelIndex()));
    MainCharacter* character = MainCharacter::Instance.Get();
    if (character) {
        character->GetGameObject().SetActive(true);
        character->points = 0;
        character->Fail();  // the level has ended already, so this does nothing
        character->UpdateTeamCount();
        // The last member goes too (it would otherwise wait, inactive, for ever).
        for (const auto& member : character->team) {
            if (auto* m = member.Get()) {
                // Switched off first, so the member is out of play at once, whenever the
                // destruction itself happens.
                m->GetGameObject().SetActive(false);
                GetScene().Destroy(m->GetGameObject());
            }
        }
        character->team.clear();
        // The new run starts with a crowd of one.
        character->points = 1;
        character->UpdateTeamCount();
        if (auto* follow = character->camFollowScript.Get()) follow->SetEnabled(true);
        // A battle cut short by this restart (its tile goes below) would otherwise leave the new crowd
        // stopped for good: the routine that undoes the slow-down dies with its pickup.
        character->speedMultipier = 1.0f;
        character->isSlowDown = false;
        if (auto* smoke = character->smoke.Get()) smoke->Stop();
    }

    tileTrack.clear();
    // The template takes no number, so the first copy is number 0 but sits at index 1 of
    // tileTrack.
    tileCounter = 0;
    tileTrack.push_back(tileTemplate);
    // Must be reset before RegenerateTiles, which would otherwise continue from a tile of the old
    // track.
    tileLast = tileTemplate;

    if (auto* parent = dynamicLevel.Get()) {
        // A local copy of the list, so the loop does not depend on the parent's own list staying
        // unchanged while children are destroyed.
        const std::vector<Transform*> children = parent->GetTransform().Children();
        for (Transform* child : children) {
            child->GetGameObject().SetActive(false);
            GetScene().Destroy(child->GetGameObject());
        }
    }
    // Lays the first new tile right away if one is due; the following Updates add the rest.
    RegenerateTiles();
    gameOn = true;
}

}  // namespace ck
