// Animation controller state.
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/time.h"

namespace ck {

namespace {
template <class V>
V Lookup(const std::map<std::string, V, std::less<>>& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
template <class V>
void Store(std::map<std::string, V, std::less<>>& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it == map.end())
        map.emplace(std::string(name), value);
    else
        it->second = value;
}
}  // namespace

void Animator::SetBool(std::string_view name, bool value) {
    Store(bools, name, value);
}
bool Animator::GetBool(std::string_view name) const {
    return Lookup(bools, name, false);
}
void Animator::SetFloat(std::string_view name, float value) {
    Store(floats, name, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Lookup(floats, name, 0.0f);
}

void Animator::SetTrigger(std::string_view name) {
    Store(triggers, name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    Store(triggers, name, false);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return Lookup(triggers, name, false);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    bool set = IsTriggerSet(name);
    if (set) ResetTrigger(name);
    return set;
}

void Animator::Play(std::string_view state, float time) {
    currentState = std::string(state);
    normalizedTime = std::max(time, 0.0f);
}

void Animator::SetSpeed(float value) {
    speed = std::max(value, 0.0f);
}

void Animator::SetStateLength(std::string_view state, float seconds) {
    Store(stateLengths, state, seconds);
}

float Animator::StateLength(std::string_view state) const {
    return Lookup(stateLengths, state, 1.0f);
}

void Animator::LateUpdate() {
    float length = StateLength(currentState);
    if (length <= 0.0f) return;  // a zero-length state is a single pose
    normalizedTime += Time::DeltaTime() * speed / length;
}

}  // namespace ck
