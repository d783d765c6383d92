// Posing the box.
#include "game/boxpack/box_pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"

namespace ck {

// Computes scale, yaw and flap rotation from the name of the animator's current state and the game
// time since it was entered. Each LateUpdate first detects a state change, then evaluates that
// state's curve and overwrites the transform, so nothing accumulates between frames. Awake must
// have stored the flaps' rest rotations, as every flap pose is blended from them.
void BoxPose::Awake() {
    animator = GetGameObject().GetComponentInParent<Animator>();
    for (const Ref<GameObject>& flap : flaps)
        flapRest.push_back(flap.Get() ? flap.Get()->GetTransform().LocalRotation() : glm::quat(1, 0, 0, 0));
}

void BoxPose::SetLook(int value) {
    look = value;
    if (GameObject* go = cardboard.Get()) go->SetActive(look == 0);
    if (GameObject* go = chest.Get()) go->SetActive(look == 1);
    if (GameObject* go = safe.Get()) go->SetActive(look == 2);
}

void BoxPose::LateUpdate() {
    Animator* a = animator.Get();
    if (!a) return;
    const float now = Time::TimeSinceStart();
    // A new state, or the same one entered again (its clock went back).
    if (a->CurrentState() != state || a->NormalizedTime() < lastTime) {
        state = a->CurrentState();
        stateStart = now;
        // Other states leave the look alone, so a pack played on the chest still shows the chest.
        if (state == "BoxBreathe" || state == "BoxRestore") SetLook(0);
        if (state == "Box2Chest") SetLook(1);
        if (state == "Box2Safe") SetLook(2);
    }
    lastTime = a->NormalizedTime();
    const float t = now - stateStart;

    glm::vec3 scale(1.0f);
    float yaw = 0.0f;
    float close = 0.0f;  // 0 flaps open, 1 closed
    const float breathe = 0.015f * std::sin(now * 2.4f);
    if (state == "BoxDrop") {
        // One damped half sine: at t = 0.175 s is 0.5, giving 1.05 in width and 0.93 in height.
        const float s = t < 0.35f ? std::sin(t / 0.35f * glm::pi<float>()) * (1.0f - t / 0.35f) : 0.0f;
        scale = {1.0f + 0.1f * s, 1.0f - 0.14f * s, 1.0f + 0.1f * s};
    } else if (state == "BoxPack" || state == "BoxPackFinal") {
        const float in = std::clamp(t / 0.15f, 0.0f, 1.0f);
        const float out = std::clamp((packSeconds - t) / 0.2f, 0.0f, 1.0f);
        // The smaller ramp wins: with packSeconds at 1 the flaps are shut from 0.15 to 0.8 seconds
        // and open again at 1.0.
        close = std::min(in, out);
        const float pop = state == "BoxPackFinal" ? 0.18f : 0.1f;
        const float s = t < 0.4f ? std::sin(t / 0.4f * glm::pi<float>()) : 0.0f;
        scale = {1.0f + pop * s, 1.0f + pop * 0.6f * s, 1.0f + pop * s};
    } else if (state == "BoxShake") {
        // Fades the shake over half a second; at t = 0.25 the swing is down to 4.5 degrees.
        const float d = std::clamp(1.0f - t / 0.5f, 0.0f, 1.0f);
        yaw = 9.0f * std::sin(t * 40.0f) * d;
        scale = glm::vec3(1.0f + 0.04f * d);
    } else if (state == "Box2Chest" || state == "Box2Safe") {
        const float p = std::clamp(t / 0.45f, 0.0f, 1.0f);
        const float s = 1.0f + 0.25f * std::sin(p * glm::pi<float>());
        scale = {s, s, s};
    } else {
        scale = {1.0f + breathe, 1.0f - breathe, 1.0f + breathe};
    }
    GetTransform().SetLocalScale(scale);
    GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    for (std::size_t i = 0; i < flaps.size() && i < flapRest.size(); ++i)
        if (GameObject* flap = flaps[i].Get()) {
            // The hinges rest tilted 35 degrees up and out; shut, the flap lies flat over the opening.
            const glm::quat yawOnly = flapRest[i] * glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
            // From rest the turn is 35 - 179 = -144 degrees, less than a half turn, so slerp takes
            // the same path closing and opening.
            const glm::quat shut = yawOnly * glm::angleAxis(glm::radians(-179.0f), glm::vec3(1, 0, 0));
            flap->GetTransform().SetLocalRotation(glm::slerp(flapRest[i], shut, close));
        }
}

}  // namespace ck
