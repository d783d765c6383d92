// Sparkles and dancing at the finish.
#include "game/runner/victory_celebration.h"

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "game/runner/game_manager.h"
#include "game/runner/lane_follow_1st_dude.h"
#include "game/runner/main_character.h"
#include "game/runner/main_member.h"
#include "game/runner/third_person_user_control.h"

namespace ck {

// Worked out afresh each frame, so the celebration ends by itself once the game goes off or the
// rig is enabled again. `character` needs no check below, because a null one leaves `rig` null.
void VictoryCelebration::LateUpdate() {
    const MainCharacter* character = GetComponent<MainCharacter>();
    const LaneFollow1stDude* rig = character ? character->camFollowScript.Get() : nullptr;
    celebrating = GameManager::gameOn && rig && !rig->Enabled();
    if (!celebrating) return;
    int shown = 0;
    for (const auto& ref : character->team) {
        MainMember* member = ref.Get();
        if (!member) continue;
        if (auto* animator = member->GetComponent<Animator>()) animator->SetBool("Dance4", true);
        // Counts living members only, after the dance flag is set: with a limit of 12 the
        // thirteenth still dances but doesn't sparkle.
        if (shown++ >= sparklingMembers) continue;
        if (auto* control = member->thirdPersonUserControl.Get()) control->ShowVictorySparkles();
    }
}

}  // namespace ck
