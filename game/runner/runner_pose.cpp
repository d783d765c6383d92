// Posing a runner's figure from its animation state.
#include "game/runner/runner_pose.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/animator.h"
#include "engine/core/core.h"

namespace ck {
namespace {

const int kFall = Animator::ParameterId("Fall");
const int kDance = Animator::ParameterId("Dance4");
const int kFight = Animator::ParameterId("Fight");
const int kForward = Animator::ParameterId("Forward");

}  // namespace

void RunnerPose::Awake() {
    if (GameObject* parent = GetGameObject().Parent()) animator = parent->GetComponentInParent<Animator>();
    // Where the figure stands when it is made picks its step, the same in every run.
    const glm::vec3 p = GetTransform().Position();
    const float h = std::sin(p.x * 12.9898f + p.z * 78.233f) * 43758.5453f;
    phaseOffset = h - std::floor(h);
}

RunnerPose::Mode RunnerPose::ReadMode(const Animator& a) const {
    if (a.GetBool(kFall)) return Mode::Fall;
    if (a.GetBool(kDance)) return Mode::Dance;
    if (a.GetBool(kFight)) return Mode::Fight;
    if (a.GetFloat(kForward) > 0.01f) return Mode::Run;
    return Mode::Idle;
}

void RunnerPose::LateUpdate() {
    Place(Time::DeltaTime(), animator.Get());
}

void RunnerPose::Place(float dt, const Animator* a, const Transform* runner) {
    if (!a) return;
    // The mode and the run's lean follow the Animator's values, which change far less often than
    // every frame.
    if (a != readFrom || a->ValuesStamp() != readStamp) {
        mode = ReadMode(*a);
        forward = glm::clamp(a->GetFloat(kForward), 0.0f, 1.0f);
        readFrom = a;
        readStamp = a->ValuesStamp();
    }
    Transform& t = GetTransform();
    if (mode == Mode::Fall) {
        t.SetLocalPosition(glm::vec3(0.0f));
        t.SetLocalRotation(glm::quat(1, 0, 0, 0));
        hasLast = false;
        return;
    }

    // Sideways speed of the runner, from how far it moved this frame.
    const glm::vec3 at = (runner ? *runner : a->GetTransform()).Position();
    float sideways = 0.0f;
    if (hasLast && dt > 0.0f) sideways = (at.x - lastPosition.x) / dt;
    lastPosition = at;
    hasLast = true;
    const float targetRoll = glm::clamp(-sideways * 2.5f, -20.0f, 20.0f);
    roll += (targetRoll - roll) * glm::clamp(dt * 12.0f, 0.0f, 1.0f);

    // Strides played: the Animator's clock in seconds of its state over the stride length.
    const float seconds = a->NormalizedTime() * a->CurrentStateLength();
    const float strides = seconds / std::max(strideTime, 1e-3f) + phaseOffset;
    const float s = strides * glm::two_pi<float>();
    float bob = 0.0f, lean = 0.0f, yaw = 0.0f, sway = 0.0f;
    switch (mode) {
        case Mode::Run: {
            const float step = std::sin(s);
            bob = std::abs(step) * bobHeight;
            lean = leanDegrees * forward;
            yaw = step * 8.0f;
            sway = step * 4.0f;
            break;
        }
        case Mode::Fight:
            bob = std::abs(std::sin(s * 1.5f)) * bobHeight * 1.6f;
            lean = leanDegrees * 1.5f;
            yaw = std::sin(s * 2.3f) * 18.0f;
            break;
        case Mode::Dance:
            bob = std::abs(std::sin(s * 0.75f)) * bobHeight * 4.0f;
            yaw = (strides * 0.5f - std::floor(strides * 0.5f)) * 360.0f;
            sway = std::sin(s * 0.75f) * 10.0f;
            break;
        case Mode::Idle:
            bob = (std::sin(s * 0.3f) * 0.5f + 0.5f) * bobHeight * 0.25f;
            sway = std::sin(s * 0.3f) * 3.0f;
            break;
        case Mode::Fall: break;
    }
    t.SetLocalPosition({0.0f, bob, 0.0f});
    t.SetLocalRotation(glm::quat(glm::radians(glm::vec3(lean, yaw, sway + roll))));
}

}  // namespace ck
