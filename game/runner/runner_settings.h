// Every designer value of the runner scene, read from assets/data/runner.json.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/curve.h"
#include "game/ads/ads_settings.h"
#include "game/feedback/feedback_placement_data.h"
#include "game/frame/screen_settings.h"
#include "game/runner/runner_geometry.h"
#include "game/runner/runner_look.h"

namespace ck {

class RunnerSettings {
public:
    // The crowd.
    float speedBase = 8.0f;
    glm::vec3 characterPosition{0.0f};
    int lane = 1;
    float thrownLifetime = 3.0f;
    float memberRadius = 0.3f;
    float memberHeight = 1.8f;

    // The track.
    Curve lvLength;
    int lvWaveDistance = 3;

    // The tile template, in the tile's own coordinates (the tile spans z -5 .. 5 around its origin).
    float gateZ = 0.0f;
    std::array<float, 3> enemyGroupX{runner_geometry::LaneX(0), runner_geometry::LaneX(1),
                                     runner_geometry::LaneX(2)};
    float enemyGroupZ = 0.0f;
    float groupMemberRadius = 0.35f;
    bool rocketActive = true;
    glm::vec3 rocketPosition{0.0f, 0.0f, 3.0f};
    float rocketFlightOffset = 1.5f;  // how far ahead of the launcher the flying part starts
    float finishLineZ = 0.0f;
    float speedTriggersZ = -4.0f;
    float speedMultiplierTarget = 0.6f;
    std::array<float, 2> laneDelimiterX{-1.75f, 1.75f};

    // The camera rig, and the camera on it: looking down by cameraPitch degrees.
    bool followX = true;
    glm::vec3 cameraOffset{0.0f, 9.0f, -11.0f};
    float cameraPitch = 35.0f;
    float cameraFieldOfView = 60.0f;  // vertical, degrees

    // Colours, sizes and effects; none of it changes how the game plays.
    RunnerLook look;

    FeedbackPlacementData feedback;

    // The screens around the runner.
    ScreenSettings screens;
    // The ads around the runner: ads.json, read by the session (Load reads runner.json only).
    AdsSettings ads;

    // Reads the whole document; every member is required. Throws DataError naming the field (e.g.
    // "tile.speedTriggers.speedMultiplierTarget") and what was expected.
    static RunnerSettings FromJson(const nlohmann::json& json);
    // Reads assets/data/<file>. Throws std::runtime_error with one message naming the file, the field
    // and the expectation: "runner.json: speedBase: expected a number in [0.5, 50], got -1".
    static RunnerSettings Load(const std::string& file = "runner.json");
};

}  // namespace ck
