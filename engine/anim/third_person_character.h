// A walking, running figure animated from a move vector; it drives the Animator on its own object.
//
// Move() turns the wanted motion into animation input and nothing else: the object is placed by whoever
// calls Move (the character never moves or turns its transform). Per call it writes to the Animator
//   "Forward"  float, the move along the object's facing (-1 .. 1),
//   "Turn"     float, the angle in radians from the facing to the move, positive to the right,
//   "Crouch"   bool, "OnGround" bool (always true: there is no jumping off the ground),
//   "Jump"     trigger, when a jump is asked for while not crouching,
// and sets the Animator's speed to AnimSpeedMultiplier() while moving, 1 while standing.
//
// A figure in a crowd is asked for the same move frame after frame: while the call and the Animator
// are as they were after the last call, that call's writes would change nothing and are skipped.
#pragma once

#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class ThirdPersonCharacter final : public Component {
public:
    // `move` is in world space; a vector longer than 1 counts as its direction at full speed.
    void Move(glm::vec3 move, bool crouch, bool jump);
    // The same, for an owner that already holds the object's world rotation and its Animator (one
    // pass over a crowd of figures); `animator` may be null.
    void Move(glm::vec3 move, bool crouch, bool jump, glm::quat rotation, Animator* animator) {
        if (!SameAsLast(move, crouch, jump, rotation, animator))
            MoveAnew(move, crouch, jump, rotation, animator);
    }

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
    // Whether a call with these arguments would write what the last one did, to an Animator that has
    // not changed since.
    // Compared bit for bit: -0 and 0, or two NaNs, are not taken for one another.
    bool SameAsLast(glm::vec3 move, bool crouch, bool jump, glm::quat rotation, const Animator* anim) const {
        return anim && anim == last.animator && anim->ValuesStamp() == last.stamp && !jump &&
               crouch == last.crouch && std::memcmp(&move, &last.move, sizeof move) == 0 &&
               std::memcmp(&rotation, &last.rotation, sizeof rotation) == 0 &&
               std::memcmp(&animSpeedMultiplier, &last.speedMultiplier, sizeof(float)) == 0;
    }
    void MoveAnew(glm::vec3 move, bool crouch, bool jump, glm::quat rotation, Animator* animator);

    Ref<Animator> animator;
    float animSpeedMultiplier = 1.0f;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
    // The last call that reached an Animator, and that Animator's stamp after it.
    struct Last {
        glm::vec3 move{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        float speedMultiplier = 0.0f;
        bool crouch = false;
        const Animator* animator = nullptr;
        std::uint64_t stamp = 0;
    } last;
};

}  // namespace ck
