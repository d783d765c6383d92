// Value ranges with a uniform random pick: floats inclusive at both ends, ints excluding the upper end.
#pragma once

#include "engine/core/random.h"

namespace ck {

class FloatRange {
public:
    FloatRange() = default;
    FloatRange(float min, float max) : min(min), max(max) {}
    float Min() const { return min; }
    float Max() const { return max; }
    float RandomValue() const { return Random::Range(min, max); }

private:
    float min = 0;
    float max = 0;
};

class IntRange {
public:
    IntRange() = default;
    IntRange(int min, int max) : min(min), max(max) {}
    int Min() const { return min; }
    int Max() const { return max; }
    int RandomValue() const { return Random::Range(min, max); }

private:
    int min = 0;
    int max = 0;
};

// Marks a field that tools show but do not let designers edit; no effect at run time.
struct ReadOnlyAttribute {};

}  // namespace ck
