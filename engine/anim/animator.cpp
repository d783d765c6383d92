// Animation controller state.
#include "engine/anim/animator.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/core/time.h"

namespace ck {

namespace {

// Every name ever given an id, for the life of the program; ids index `names`.
struct Names {
    std::deque<std::string> names;  // stable, for the views the index keys on
    std::unordered_map<std::string_view, int> index;
};

Names& Registry() {
    static Names registry;
    return registry;
}

}  // namespace

int Animator::ParameterId(std::string_view name) {
    Names& r = Registry();
    if (auto it = r.index.find(name); it != r.index.end()) return it->second;
    const int id = static_cast<int>(r.names.size());
    r.index.emplace(r.names.emplace_back(name), id);
    return id;
}

Animator::Animator() : currentState(ParameterId("")) {}

float Animator::Find(Kind kind, int id, float fallback) const {
    for (std::size_t i = 0; i < inlineCount; ++i)
        if (values[i].id == id && values[i].kind == kind) return values[i].value;
    for (const Value& v : moreValues)
        if (v.id == id && v.kind == kind) return v.value;
    return fallback;
}

void Animator::Store(Kind kind, int id, float value) {
    for (std::size_t i = 0; i < inlineCount; ++i)
        if (values[i].id == id && values[i].kind == kind) {
            values[i].value = value;
            return;
        }
    for (Value& v : moreValues)
        if (v.id == id && v.kind == kind) {
            v.value = value;
            return;
        }
    if (inlineCount < kInlineValues)
        values[inlineCount++] = {id, kind, value};
    else
        moreValues.push_back({id, kind, value});
}

void Animator::SetBool(int id, bool value) {
    Store(Kind::Bool, id, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(int id) const {
    return Find(Kind::Bool, id, 0.0f) != 0.0f;
}
void Animator::SetFloat(int id, float value) {
    Store(Kind::Float, id, value);
}
float Animator::GetFloat(int id) const {
    return Find(Kind::Float, id, 0.0f);
}

void Animator::SetTrigger(int id) {
    Store(Kind::Trigger, id, 1.0f);
}
void Animator::ResetTrigger(int id) {
    Store(Kind::Trigger, id, 0.0f);
}
bool Animator::IsTriggerSet(int id) const {
    return Find(Kind::Trigger, id, 0.0f) != 0.0f;
}

bool Animator::ConsumeTrigger(int id) {
    bool set = IsTriggerSet(id);
    if (set) ResetTrigger(id);
    return set;
}

void Animator::Play(std::string_view state, float time) {
    currentState = ParameterId(state);
    normalizedTime = std::max(time, 0.0f);
}

const std::string& Animator::CurrentState() const {
    return Registry().names[static_cast<std::size_t>(currentState)];
}

void Animator::SetSpeed(float value) {
    speed = std::max(value, 0.0f);
}

void Animator::SetStateLength(std::string_view state, float seconds) {
    Store(Kind::StateLength, ParameterId(state), seconds);
}

float Animator::StateLength(std::string_view state) const {
    return Find(Kind::StateLength, ParameterId(state), 1.0f);
}

void Animator::LateUpdate() {
    Advance(Time::DeltaTime());
}

void Animator::Advance(float dt) {
    float length = CurrentStateLength();
    if (length <= 0.0f) return;  // a zero-length state is a single pose
    normalizedTime += dt * speed / length;
}

}  // namespace ck
