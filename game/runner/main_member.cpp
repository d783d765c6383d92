// A member's motion.
#include "game/runner/main_member.h"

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
    if (const MainCharacter* character = MainCharacter::Instance.Get()) Run(*character, Time::DeltaTime());
}

void MainMember::Run(const MainCharacter& character, float dt) {
    float v = character.speedBase * character.speedMultipier;
    const float targetX = MainCharacter::LaneX(lane) + posXdelta;

    Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    float x = p.x;
    if (x < targetX) x += v * dt;
    if (x > targetX) x -= v * dt;

    glm::vec3 move(0.0f, 0.0f, character.speedMultipier);
    if (!GameManager::gameOn || !HomePanelRush::isShown) {
        v = 0.0f;
        move = glm::vec3(0.0f);
    }
    if (auto* control = thirdPersonUserControl.Get()) {
        control->m_Move = move;
        if (auto* figure = thirdPersonCharacter.Get()) figure->Move(control->m_Move, false, false);
        control->m_Jump = false;
    }
    t.SetPosition({x, p.y, p.z + v * dt});
}

}  // namespace ck
