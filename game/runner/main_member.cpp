// A member's motion.
#include "game/runner/main_member.h"

#include "engine/anim/animator.h"
#include "engine/anim/third_person_character.h"
#include "engine/core/core.h"
#include "game/runner/crowd.h"
#include "game/runner/game_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/main_character.h"
#include "game/runner/third_person_user_control.h"

namespace ck {

void MainMember::Awake() {
    if (!thirdPersonCharacter) thirdPersonCharacter = GetComponent<ThirdPersonCharacter>();
    if (!thirdPersonUserControl) thirdPersonUserControl = GetComponent<ThirdPersonUserControl>();
}

void MainMember::Start() {
    // Stays empty when no parent has a Crowd. It is kept after a disable, so OnEnable can rejoin
    // without another search.
    crowd = GetGameObject().GetComponentInParent<Crowd>();
    if (auto* c = crowd.Get()) c->Join(*this);
}

void MainMember::OnEnable() {
    // The first enable comes before Start, which joins.
    if (auto* c = crowd.Get()) c->Join(*this);
}

void MainMember::OnDisable() {
    if (auto* c = crowd.Get()) c->Leave(*this);
}

void MainMember::Update() {
    if (const MainCharacter* character = MainCharacter::Instance.Get())
        Run(*character, Time::DeltaTime(), FindParts());
}

MainMember::Parts MainMember::FindParts() {
    return {&GetTransform(), thirdPersonUserControl.Get(), thirdPersonCharacter.Get(),
            GetComponent<Animator>()};
}

// Steps sideways first, then decides whether forward motion is held, then drives the figure and
// writes the position. Members therefore still close up sideways while the level is off, but a
// speedMultipier of 0 stops both directions.
void MainMember::Run(const MainCharacter& character, float dt, const Parts& parts) {
    float v = character.speedBase * character.speedMultipier;
    const float targetX = MainCharacter::LaneX(lane) + posXdelta;

    Transform& t = *parts.transform;
    const glm::vec3 p = t.Position();
    float x = p.x;
    // The two checks together let a member settle without swinging. With target 3.5, x = 3.4 and a
    // step of 0.16, the first gives 3.56 and the second takes it back to 3.4, so it rests less
    // than one step from its place.
    if (x < targetX) x += v * dt;
    if (x > targetX) x -= v * dt;

    // The figure gets the bare factor, not the speed: 1 at normal pace whatever speedBase is, 0 in
    // a battle.
    glm::vec3 move(0.0f, 0.0f, character.speedMultipier);
    if (!GameManager::gameOn || !HomePanelRush::isShown) {
        v = 0.0f;
        move = glm::vec3(0.0f);
    }
    if (auto* control = parts.control) {
        control->m_Move = move;
        if (auto* figure = parts.figure)
            figure->Move(control->m_Move, false, false, t.Rotation(), parts.animator);
        control->m_Jump = false;
    }
    // Built on the position read at the start, with the height kept.
    t.SetPosition({x, p.y, p.z + v * dt});
}

}  // namespace ck
