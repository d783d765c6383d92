// The crowd runner's scene: the session frame, the track, the crowd, the camera rig and the feedback,
// built from RunnerSettings. Physics must be installed on the runtime before the scene loads.
#pragma once

#include <memory>

#include "engine/core/prefab.h"
#include "game/runner/runner_settings.h"

namespace ck {

class RunnerScenery;
class Scene;

// Physics layers of the runner. Crowd members do not see each other; thrown bodies fly through
// everything; the rocket only notices the crowd.
struct RunnerLayers {
    static constexpr int Crowd = 8;
    static constexpr int Track = 9;
    static constexpr int Debris = 10;
    static constexpr int Rocket = 11;
};

// The object recipes of the scene, also used by tests to build a fixture of their own.
struct RunnerPrefabs {
    Prefab member;       // a crowd member
    Prefab gateMember;   // one runner of a good gate
    Prefab enemyMember;  // one runner of an enemy group
    Prefab laneMarker;   // a lane-change marker
    Prefab tile;         // the track tile with everything a tile may show, all of it inactive
    std::shared_ptr<const RunnerScenery> scenery;  // the look the recipes dress their objects in
    static RunnerPrefabs Make(const RunnerSettings& settings);
};

// Sets the layer pairs above on the current physics world.
void SetRunnerLayerCollisions();

void BuildRunnerScene(Scene& scene, const RunnerSettings& settings);

}  // namespace ck
