// The runner's track geometry: three lanes of one width on tiles of one length, and the lane <-> x mapping.
#pragma once

#include <algorithm>
#include <cmath>

namespace ck::runner_geometry {

inline constexpr int kLaneCount = 3;
inline constexpr float kLaneWidth = 3.5f;
// A tile spans z -kTileLength/2 .. kTileLength/2 around its origin.
inline constexpr float kTileLength = 10.0f;

// The x of a lane's centre: lane 0 is the left one, 1 the middle.
constexpr float LaneX(int lane) {
    return static_cast<float>(lane - 1) * kLaneWidth;
}

// The lane whose centre is nearest to x.
inline int LaneOf(float x) {
    return std::clamp(static_cast<int>(std::lround(x / kLaneWidth)) + 1, 0, kLaneCount - 1);
}

}  // namespace ck::runner_geometry
