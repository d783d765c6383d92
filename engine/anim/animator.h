// Animation controller state: named bools, floats and triggers, the current state and its clock.
//
// Headless the controller only keeps this state; a renderer reads it to pose the model. The clock of
// the current state, NormalizedTime(), starts at 0 when the state is entered and grows by
// scaled frame time x Speed() / the state's length every frame (1 = one full cycle of the state).
//
// Parameters and states are named; ParameterId turns a name into the integer the per-frame calls take
// (the same name always gives the same id, in every controller), so code that runs for every member
// of a crowd every frame looks its names up once. The name overloads are the same calls.
//
// ValuesStamp() changes whenever a value or the speed changes (and only then): a reader that keeps
// what it worked out from the values, or a writer that would store the same values again, can skip
// its work while the stamp it saw is still the stamp. Stamps are unique over the program, across
// controllers.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/component.h"

namespace ck {

class Animator final : public Component {
public:
    Animator();

    static int ParameterId(std::string_view name);

    // Parameters that were never set read false / 0.
    void SetBool(int id, bool value) { Store(Kind::Bool, id, value ? 1.0f : 0.0f); }
    bool GetBool(int id) const { return Find(Kind::Bool, id, 0.0f) != 0.0f; }
    void SetFloat(int id, float value) { Store(Kind::Float, id, value); }
    float GetFloat(int id) const { return Find(Kind::Float, id, 0.0f); }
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
    float CurrentStateLength() const { return currentLength; }

    // A number that changes with every change of a parameter's value or of the speed.
    std::uint64_t ValuesStamp() const { return stamp; }

    // Runs the clock by `dt` seconds of scaled frame time, as every frame does; for an owner that
    // makes the frame calls of many controllers itself.
    void Advance(float dt);

protected:
    void LateUpdate() override;

private:
    enum class Kind : std::uint8_t { Bool, Float, Trigger, StateLength };
    // One key per (kind, id): the id above two bits of kind.
    static std::uint32_t Key(Kind kind, int id) {
        return static_cast<std::uint32_t>(id) << 2 | static_cast<std::uint32_t>(kind);
    }
    struct Value {
        std::uint32_t key;
        float value;
    };
    // A runner sets and reads about eight values a frame: they sit in the object, keys apart from
    // values, and a lookup compares all eight keys at once instead of walking them one by one.
    static constexpr std::size_t kInlineValues = 8;
    // The slot of `key` among the inline values, or kInlineValues.
    std::size_t InlineSlot(std::uint32_t key) const {
        unsigned found = 0;
#if defined(__SSE2__)
        static_assert(kInlineValues == 8);
        const __m128i wanted = _mm_set1_epi32(static_cast<int>(key));
        const auto* at = reinterpret_cast<const __m128i*>(keys.data());
        const int low = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_load_si128(at), wanted)));
        const int high = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_load_si128(at + 1), wanted)));
        found = static_cast<unsigned>(low | high << 4);
#else
        for (std::size_t i = 0; i < kInlineValues; ++i)
            found |= static_cast<unsigned>(keys[i] == key) << i;
#endif
        found &= (1u << inlineCount) - 1u;
        return found ? static_cast<std::size_t>(__builtin_ctz(found)) : kInlineValues;
    }
    float Find(Kind kind, int id, float fallback) const {
        const std::uint32_t key = Key(kind, id);
        if (const std::size_t i = InlineSlot(key); i < kInlineValues) return inlineValues[i];
        return moreValues.empty() ? fallback : FindMore(key, fallback);
    }
    void Store(Kind kind, int id, float value) {
        const std::uint32_t key = Key(kind, id);
        if (const std::size_t i = InlineSlot(key); i < kInlineValues) {
            if (std::bit_cast<std::uint32_t>(inlineValues[i]) == std::bit_cast<std::uint32_t>(value)) return;
            inlineValues[i] = value;
            Changed();
        } else {
            StoreMore(key, value);
        }
    }
    void Changed() {
        stamp = ++lastStamp;
    }
    float FindMore(std::uint32_t key, float fallback) const;
    void StoreMore(std::uint32_t key, float value);

    alignas(16) std::array<std::uint32_t, kInlineValues> keys{};
    std::array<float, kInlineValues> inlineValues{};
    std::uint8_t inlineCount = 0;
    std::vector<Value> moreValues;
    int currentState;            // a ParameterId; the empty name until a state is played
    float currentLength = 1.0f;  // the StateLength of currentState, kept as either changes
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    std::uint64_t stamp;
    static inline std::uint64_t lastStamp = 0;  // the newest stamp given to any controller
};

}  // namespace ck
