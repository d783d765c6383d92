// Following the head.
#include "game/runner/lane_follow_1st_dude.h"

#include "engine/core/core.h"
#include "game/runner/main_character.h"

namespace ck {

void LaneFollow1stDude::LateUpdate() {
    auto* character = MainCharacter::Instance.Get();
    // With no members left the rig stays put; HeadPos would then give the character's own
    // position.
    if (!character || character->team.empty()) return;
    const glm::vec3 head = character->HeadPos();
    Transform& t = GetTransform();
    const glm::vec3 own = t.Position();
    // Height is the rig's own, so the head's y never moves it.
    t.SetPosition({followX ? head.x : own.x, own.y, head.z});
}

}  // namespace ck
