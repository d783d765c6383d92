// Turning a move vector into animation input.
#include "engine/anim/third_person_character.h"

#include <cmath>
#include <cstring>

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

bool ThirdPersonCharacter::SameAsLast(glm::vec3 move, bool crouch, bool jump, glm::quat rotation,
                                      const Animator* anim) const {
    // Compared bit for bit: -0 and 0, or two NaNs, are not taken for one another.
    return anim && anim == last.animator && anim->ValuesStamp() == last.stamp && !jump &&
           crouch == last.crouch && std::memcmp(&move, &last.move, sizeof move) == 0 &&
           std::memcmp(&rotation, &last.rotation, sizeof rotation) == 0 &&
           std::memcmp(&animSpeedMultiplier, &last.speedMultiplier, sizeof(float)) == 0;
}

void ThirdPersonCharacter::Move(glm::vec3 move, bool crouch, bool jump, glm::quat rotation, Animator* anim) {
    if (SameAsLast(move, crouch, jump, rotation, anim)) return;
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
