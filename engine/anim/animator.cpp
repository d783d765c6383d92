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
    // The key must view the stored copy, since the caller's characters may be gone after the call.
    // The id was taken before the insert, so it equals the new string's index: the first name gets
    // 0, the next 1.
    r.index.emplace(r.names.emplace_back(name), id);
    return id;
}

Animator::Animator() : currentState(ParameterId("")), stamp(++lastStamp) {}

float Animator::FindMore(std::uint32_t key, float fallback) const {
    for (const Value& v : moreValues)
        if (v.key == key) return v.value;
    return fallback;
}

// Reached from Store when no inline slot holds the key. Slots are never freed or moved, so the
// first eight distinct keys stay inline, a ninth goes to moreValues, and no key is ever in both.
void Animator::StoreMore(std::uint32_t key, float value) {
    for (Value& v : moreValues)
        if (v.key == key) {
            // Comparing bits keeps the stamp still when the same NaN is stored again, and counts
            // 0.0 and -0.0 as different.
            if (std::bit_cast<std::uint32_t>(v.value) == std::bit_cast<std::uint32_t>(value)) return;
            v.value = value;
            Changed();
            return;
        }
    // A new key changes the stamp even if its value equals the fallback, as a first SetBool(id,
    // false) does.
    Changed();
    if (inlineCount < kInlineValues) {
        keys[inlineCount] = key;
        inlineValues[inlineCount++] = value;
    } else {
        moreValues.push_back({key, value});
    }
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
    // Resetting only a set trigger means that polling an unset one takes no slot and leaves the
    // stamp alone.
    if (set) ResetTrigger(id);
    return set;
}

void Animator::Play(std::string_view state, float time) {
    currentState = ParameterId(state);
    currentLength = Find(Kind::StateLength, currentState, 1.0f);
    normalizedTime = std::max(time, 0.0f);
}

const std::string& Animator::CurrentState() const {
    return Registry().names[static_cast<std::size_t>(currentState)];
}

void Animator::SetSpeed(float value) {
    const float s = std::max(value, 0.0f);
    if (std::bit_cast<std::uint32_t>(s) == std::bit_cast<std::uint32_t>(speed)) return;
    speed = s;
    Changed();
}

void Animator::SetStateLength(std::string_view state, float seconds) {
    const int id = ParameterId(state);
    Store(Kind::StateLength, id, seconds);
    // Advance divides by this cached length, so it must follow a change made while the state
    // plays. The clock keeps its value.
    if (id == currentState) currentLength = seconds;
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
    // Not wrapped at 1: with length 2, speed 1 and dt 0.5 each call adds 0.25, and the ninth
    // reaches 2.25.
    normalizedTime += dt * speed / length;
}

}  // namespace ck
