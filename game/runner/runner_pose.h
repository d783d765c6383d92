// The pose of a runner's figure: a procedural run, fight, dance or idle from its Animator's state.
//
// Sits on the figure object (the meshes' parent), below the runner's physics body, and only ever moves
// that object's local pose; the runner itself and its body are left alone. What it reads, on the
// nearest Animator up the hierarchy:
//   "Fall"    a thrown runner: the figure rests at the body's pose, so the body's tumble is all one sees;
//   "Dance4"  hops and spins (the finish);
//   "Fight"   quick bounces, leaning in;
//   "Forward" above 0: running, a stride every strideTime seconds of the Animator's clock (which runs at
//             the figure's animation speed while it moves), bobbing and leaning into the run;
//   else      a slow idle sway.
// Sideways motion of the runner tilts the figure into the turn.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class Animator;

class RunnerPose : public Component {
public:
    enum class Mode { Idle, Run, Fight, Dance, Fall };

    // Seconds of one stride at animation speed 1 (two steps, one bounce each).
    float strideTime = 0.4f;
    float bobHeight = 0.15f;
    float leanDegrees = 12.0f;

    Mode CurrentMode() const { return mode; }
    // One frame's pose after `dt` seconds, as every frame does, from `animator` (the one it found);
    // for an owner that makes the frame calls of many figures itself, which may hand over the
    // animator's transform too.
    void Place(float dt, const Animator* animator, const Transform* runner = nullptr);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Mode ReadMode(const Animator& animator) const;

    Ref<Animator> animator;
    // What was read from the Animator's values, and from which Animator at which of its stamps.
    const Animator* readFrom = nullptr;
    std::uint64_t readStamp = 0;
    float forward = 0.0f;      // its "Forward", clamped to 0 .. 1
    float phaseOffset = 0.0f;  // strides, so figures side by side do not step in time
    float idleClock = 0.0f;
    float roll = 0.0f;  // degrees, eased towards the sideways motion
    glm::vec3 lastPosition{0.0f};
    bool hasLast = false;
    Mode mode = Mode::Idle;
};

}  // namespace ck
