// Flying a gold bar into the box.
#include "game/boxpack/homing_jumper.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/physics.h"
#include "game/boxpack/box.h"

namespace ck {

// Flies the bar along an arc to the target, drops it from rest there, and 0.8 s after arrival
// makes it heavy and tells the box. A second Jump does nothing, because isFiredUp stays set when
// isJumping clears.
void HomingJumper::Jump() {
    if (isFiredUp) return;
    isJumping = isFiredUp = true;
    jumpStartPos = GetTransform().Position();
    jumpStartTime = Time::TimeSinceStart();
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
}

void HomingJumper::Update() {
    if (!isJumping) return;
    const float t = Time::TimeSinceStart() - jumpStartTime;
    // Arrival is handled first, so a frame longer than jumpTime still ends exactly on the target
    // and f below stays under 1.
    if (t >= jumpTime) {
        isJumping = false;
        GetTransform().SetPosition(target);
        if (auto* rb = GetComponent<Rigidbody>()) {
            rb->SetIsKinematic(false);
            rb->SetVelocity(glm::vec3(0.0f));
        }
        StartRoutine(Freeze(0.8f));
        return;
    }
    const float f = t / jumpTime;
    glm::vec3 p = glm::mix(jumpStartPos, target, f);
    // Halfway, at f = 0.5, the sine is 1 and the bar is the full height above the straight line.
    p.y += height * std::sin(glm::pi<float>() * f);
    GetTransform().SetPosition(p);
}

Routine HomingJumper::Freeze(float delay) {
    co_await WaitSeconds{delay};
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetMass(128.0f);
    if (Box* b = box.Get()) b->GoldbarJumpCount();
}

}  // namespace ck
