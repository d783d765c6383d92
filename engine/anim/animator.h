// Animation controller state: named bools, floats and triggers, the current state and its clock.
//
// Headless the controller only keeps this state; a renderer reads it to pose the model. The clock of
// the current state, NormalizedTime(), starts at 0 when the state is entered and grows by
// scaled frame time x Speed() / the state's length every frame (1 = one full cycle of the state).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace ck {

class Animator : public Component {
public:
    // Parameters that were never set read false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // A trigger stays set until it is reset or consumed by whatever plays the transitions.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Reads the trigger and clears it: the transition that fires on it takes it.
    bool ConsumeTrigger(std::string_view name);

    // Enters `state` at the given normalized time; entering the current state again restarts it.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    const std::string& CurrentState() const { return currentState; }
    // Cycles of the current state played since it was entered; never decreases while in it.
    float NormalizedTime() const { return normalizedTime; }

    // Playback rate of every state; negative values are taken as 0 (the clock never runs back).
    float Speed() const { return speed; }
    void SetSpeed(float value);

    // Length in seconds of one cycle of a state at speed 1; states without one last 1 s.
    void SetStateLength(std::string_view state, float seconds);
    float StateLength(std::string_view state) const;

protected:
    void LateUpdate() override;

private:
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> triggers;
    std::map<std::string, float, std::less<>> stateLengths;
    std::string currentState;
    float normalizedTime = 0.0f;
    float speed = 1.0f;
};

}  // namespace ck
