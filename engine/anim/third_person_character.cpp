// Turning a move vector into animation input.
#include "engine/anim/third_person_character.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace ck {

void ThirdPersonCharacter::Awake() {
    animator = GetComponent<Animator>();
}

Animator* ThirdPersonCharacter::FindAnimator() {
    // The Animator may be added after this component, or replaced.
    if (!animator) animator = GetComponent<Animator>();
    return animator.Get();
}

void ThirdPersonCharacter::Move(glm::vec3 move, bool crouch, bool jump) {
    Move(move, crouch, jump, GetTransform().Rotation(), FindAnimator());
}

void ThirdPersonCharacter::MoveAnew(glm::vec3 move, bool crouch, bool jump, glm::quat rotation,
                                    Animator* anim) {
    const glm::vec3 asked = move;
    float length = glm::length(move);
    if (length > 1.0f) move /= length;
    glm::vec3 local = InverseRotation(rotation) * move;
    forwardAmount = local.z;
    // Straight ahead is the common case, and atan2(±0, z > 0) is that same ±0.
    if (length <= 0.0f)
        turnAmount = 0.0f;
    else if (local.x == 0.0f && local.z > 0.0f)
        turnAmount = local.x;
    else
        turnAmount = std::atan2(local.x, local.z);

    if (!anim) {
        last.animator = nullptr;  // what was kept no longer matches forwardAmount and turnAmount
        return;
    }
    static const int forward = Animator::ParameterId("Forward"), turn = Animator::ParameterId("Turn"),
                     crouching = Animator::ParameterId("Crouch"),
                     onGround = Animator::ParameterId("OnGround"), jumping = Animator::ParameterId("Jump");
    anim->SetFloat(forward, forwardAmount);
    anim->SetFloat(turn, turnAmount);
    anim->SetBool(crouching, crouch);
    anim->SetBool(onGround, true);
    if (jump && !crouch) anim->SetTrigger(jumping);
    anim->SetSpeed(length > 0.0f ? animSpeedMultiplier : 1.0f);
    last = {asked, rotation, animSpeedMultiplier, crouch, anim, anim->ValuesStamp()};
}

}  // namespace ck
