// The one seedable random generator of the game (xoshiro128**, same sequence on every platform).
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ck {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static float Value();                                  // [0, 1)
    static int Range(int minInclusive, int maxExclusive);  // min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();  // a unit vector
    static glm::quat RotationUniform();
    static std::uint32_t NextUInt();

    // The generator's whole state, to save and restore around a side computation.
    struct State {
        std::uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace ck
