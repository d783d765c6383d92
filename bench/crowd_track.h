// The track the physics benchmarks run a crowd through: static box triggers standing in three lanes,
// as gates, enemy groups and speed zones would, from behind the crowd's last row to 200 units ahead
// of its front. Shared by bench_physics and bench_runner so that both measure the same track.
#pragma once

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "game/runner/runner_geometry.h"

namespace ck::bench {

constexpr int kTrackTriggers = 300;

struct TrackTrigger {
    glm::vec3 center;
    glm::vec3 size;  // full extents
};

// The crowd stands in rows of three, one unit apart, from z = 0 backwards.
inline std::vector<TrackTrigger> TrackTriggers(int members) {
    std::vector<TrackTrigger> triggers;
    triggers.reserve(kTrackTriggers);
    float length = std::max(members / 3.0f, 100.0f) + 200.0f;
    for (int i = 0; i < kTrackTriggers; ++i) {
        float z = -members / 3.0f + length * i / kTrackTriggers;
        triggers.push_back({glm::vec3((i % 3 - 1) * runner_geometry::kLaneWidth, 1.0f, z),
                            glm::vec3(3.0f, 2.0f, 0.5f + (i % 4) * 0.5f)});
    }
    return triggers;
}

}  // namespace ck::bench
