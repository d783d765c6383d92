// A walking, running figure animated from a move vector; it drives the Animator on its own object.
//
// Move() turns the wanted motion into animation input and nothing else: the object is placed by whoever
// calls Move (the character never moves or turns its transform). Per call it writes to the Animator
//   "Forward"  float, the move along the object's facing (-1 .. 1),
//   "Turn"     float, the angle in radians from the facing to the move, positive to the right,
//   "Crouch"   bool, "OnGround" bool (always true: there is no jumping off the ground),
//   "Jump"     trigger, when a jump is asked for while not crouching,
// and sets the Animator's speed to AnimSpeedMultiplier() while moving, 1 while standing.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class Animator;

class ThirdPersonCharacter final : public Component {
public:
    // `move` is in world space; a vector longer than 1 counts as its direction at full speed.
    void Move(glm::vec3 move, bool crouch, bool jump);
    // The same, for an owner that already holds the object's world rotation and its Animator (one
    // pass over a crowd of figures); `animator` may be null.
    void Move(glm::vec3 move, bool crouch, bool jump, glm::quat rotation, Animator* animator);

    // Playback rate of the running animation; 1 unless the scene or the game varies it per figure.
    float AnimSpeedMultiplier() const { return animSpeedMultiplier; }
    void SetAnimSpeedMultiplier(float value) { animSpeedMultiplier = value; }

    // What the last Move handed to the Animator.
    float ForwardAmount() const { return forwardAmount; }
    float TurnAmount() const { return turnAmount; }

protected:
    void Awake() override;

private:
    Animator* FindAnimator();

    Ref<Animator> animator;
    float animSpeedMultiplier = 1.0f;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
};

}  // namespace ck
