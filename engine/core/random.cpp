// xoshiro128** seeded through splitmix64; floats from the top 24 bits so results match everywhere.
#include "engine/core/random.h"

#include <cmath>

namespace ck {
namespace {

// Produces all random values from one shared generator state, built from a fixed seed on first
// use, so runs repeat until InitState or SetState changes it. NextUInt is the only step that
// advances the state; the other draws shape its 32-bit results into floats, integers, points and
// rotations. An extra draw anywhere shifts every later result.
Random::State& Gen() {
    static Random::State state = [] {
        Random::State s{};
        std::uint64_t x = 0x9E3779B97F4A7C15ull;
        for (auto& w : s.s) {
            x += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            w = static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
        }
        return s;
    }();
    return state;
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    auto& s = Gen().s;
    std::uint64_t x = seed;
    // Each word takes its own splitmix64 step, so even neighbouring seeds give unrelated states.
    for (auto& w : s) {
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        w = static_cast<std::uint32_t>(z ^ (z >> 31));
    }
    // An all-zero state would yield zeros forever, since shifts, rotations and xors of zero stay
    // zero.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

std::uint32_t Random::NextUInt() {
    auto& s = Gen().s;
    // The result comes from the state before it is advanced. The xor steps below feed on each
    // other, so reordering them changes the sequence.
    std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::Value() {
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216 and never rounds
    // up to 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span of two ints can exceed an int. For Range(2, 5) the span is 3,
    // and a draw of 0x80000000 gives 3 * 2^31 >> 32 = 1, so the result is 3.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift: unbiased enough for game use and identical everywhere.
    auto pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 bits over [0, 1] inclusive, so both ends can come up.
    float t = static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

glm::vec2 Random::InsideUnitCircle() {
    // Points in the square's corners are thrown away to keep the rest uniform, so the number of
    // draws per call varies.
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len2 = glm::dot(p, p);
        // Too short a vector would lose its direction to rounding or divide by zero, so another is
        // drawn.
        if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
}

glm::quat Random::RotationUniform() {
    // Shoemake's method: uniform over the rotation group.
    float u1 = Value(), u2 = Value() * 6.2831853f, u3 = Value() * 6.2831853f;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

Random::State Random::GetState() {
    return Gen();
}
void Random::SetState(const State& state) {
    Gen() = state;
}

}  // namespace ck
