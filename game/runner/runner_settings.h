// Every designer value of the runner scene, read from assets/data/runner.json.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/curve.h"
#include "game/ads/ads_settings.h"
#include "game/core/fields.h"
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

    static constexpr auto Fields() {
        using F = FieldMaker<RunnerSettings>;
        using S = RunnerSettings;
        return std::array{
            F::Float<&S::speedBase>("speedBase", 0.5f, 50.0f),
            F::Curve<&S::lvLength>("lvLength"),
            F::Int<&S::lvWaveDistance>("lvWaveDistance", 0, 1000),

            F::Floats<&S::characterPosition>("character.position", -1000.0f, 1000.0f),
            F::Int<&S::lane>("character.lane", 0, 2),
            F::Float<&S::thrownLifetime>("character.thrownLifetime", 0.1f, 60.0f),
            F::Float<&S::memberRadius>("character.memberRadius", 0.05f, 1.0f),
            F::Float<&S::memberHeight>("character.memberHeight", 0.1f, 4.0f),  // and at least 2 radii

            F::Float<&S::gateZ>("tile.gate.z", -5.0f, 5.0f),
            F::Floats<&S::enemyGroupX>("tile.enemyGroups.x", -6.0f, 6.0f),
            F::Float<&S::enemyGroupZ>("tile.enemyGroups.z", -5.0f, 5.0f),
            F::Float<&S::groupMemberRadius>("tile.groupMemberRadius", 0.05f, 1.0f),
            F::Bool<&S::rocketActive>("tile.rocket.active"),
            F::Floats<&S::rocketPosition>("tile.rocket.position", -6.0f, 6.0f),
            F::Float<&S::rocketFlightOffset>("tile.rocket.flightOffset", 0.0f, 10.0f),
            F::Float<&S::finishLineZ>("tile.finishLine.z", -5.0f, 5.0f),
            F::Float<&S::speedTriggersZ>("tile.speedTriggers.z", -5.0f, 5.0f),
            F::Float<&S::speedMultiplierTarget>("tile.speedTriggers.speedMultiplierTarget", 0.05f, 3.0f),
            F::Floats<&S::laneDelimiterX>("tile.laneDelimiters.x", -6.0f, 6.0f),

            F::Bool<&S::followX>("camera.followX"),
            F::Floats<&S::cameraOffset>("camera.offset", -100.0f, 100.0f),
            F::Float<&S::cameraPitch>("camera.pitch", -89.0f, 89.0f),
            F::Float<&S::cameraFieldOfView>("camera.fieldOfView", 10.0f, 120.0f),

            F::Record<&S::look>("look"),
            F::Record<&S::feedback>("feedback"),
            F::Record<&S::screens>("screens"),
        };
    }

    // Reads the whole document; every member is required. Throws DataError naming the field (e.g.
    // "tile.speedTriggers.speedMultiplierTarget") and what was expected.
    static RunnerSettings FromJson(const nlohmann::json& json);
    // Reads assets/data/<file> and the screen layouts it names. Throws std::runtime_error with one
    // message naming the file, the field and the expectation: "runner.json: speedBase: expected a
    // number in [0.5, 50], got -1".
    static RunnerSettings Load(const std::string& file = "runner.json");
};

}  // namespace ck
