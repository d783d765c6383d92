// Animation controller state: named bools, floats and triggers, the current state and its clock.
//
// Headless the controller only keeps this state; a renderer reads it to pose the model. The clock of
// the current state, NormalizedTime(), starts at 0 when the state is entered and grows by
// scaled frame time x Speed() / the state's length every frame (1 = one full cycle of the state).
//
// Parameters and states are named; ParameterId turns a name into the integer the per-frame calls take
// (the same name always gives the same id, in every controller), so code that runs for every member
// of a crowd every frame looks its names up once. The name overloads are the same calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace ck {

class Animator final : public Component {
public:
    Animator();

    static int ParameterId(std::string_view name);

    // Parameters that were never set read false / 0.
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(ParameterId(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name)); }

    // A trigger stays set until it is reset or consumed by whatever plays the transitions.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;
    // Reads the trigger and clears it: the transition that fires on it takes it.
    bool ConsumeTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(ParameterId(name)); }
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(ParameterId(name)); }

    // Enters `state` at the given normalized time; entering the current state again restarts it.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    const std::string& CurrentState() const;
    // Cycles of the current state played since it was entered; never decreases while in it.
    float NormalizedTime() const { return normalizedTime; }

    // Playback rate of every state; negative values are taken as 0 (the clock never runs back).
    float Speed() const { return speed; }
    void SetSpeed(float value);

    // Length in seconds of one cycle of a state at speed 1; states without one last 1 s.
    void SetStateLength(std::string_view state, float seconds);
    float StateLength(std::string_view state) const;
    // The current state's.
    float CurrentStateLength() const { return Find(Kind::StateLength, currentState, 1.0f); }

    // Runs the clock by `dt` seconds of scaled frame time, as every frame does; for an owner that
    // makes the frame calls of many controllers itself.
    void Advance(float dt);

protected:
    void LateUpdate() override;

private:
    enum class Kind : std::uint8_t { Bool, Float, Trigger, StateLength };
    // A handful per controller: a flat list searched from the front is the fastest and smallest store.
    // The first few live in the controller itself (a crowd's figures each set about six), the rest
    // on the heap.
    struct Value {
        int id;
        Kind kind;
        float value;
    };
    static constexpr std::size_t kInlineValues = 8;
    float Find(Kind kind, int id, float fallback) const;
    void Store(Kind kind, int id, float value);

    std::array<Value, kInlineValues> values{};
    std::uint8_t inlineCount = 0;
    std::vector<Value> moreValues;
    int currentState;  // a ParameterId; the empty name until a state is played
    float normalizedTime = 0.0f;
    float speed = 1.0f;
};

}  // namespace ck
