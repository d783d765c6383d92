// How the runner looks: colours, sizes, light and effects of the scene, from the "look" part of
// assets/data/runner.json. Nothing here changes how the game plays.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "game/core/fields.h"

namespace ck {

// A particle effect's look (ParticleRenderer settings plus the effect's emission).
struct RunnerParticleLook {
    std::vector<glm::vec4> colors;  // one is picked per particle; any alpha below 1: drawn translucent
    float rate = 20.0f;             // particles per second
    float lifetime = 1.0f;          // seconds
    float size = 0.4f;              // diameter at birth
    float endSize = 0.8f;           // diameter at death
    float speed = 2.0f;             // launch speed, units per second
    float spread = 60.0f;           // degrees around straight up
    float gravity = 0.0f;           // downward acceleration, units per second squared
    float radius = 0.5f;            // particles start this far around the effect, at most
    bool unlit = false;             // glowing pieces rather than lit ones

    static constexpr auto Fields() {
        using F = FieldMaker<RunnerParticleLook>;
        using P = RunnerParticleLook;
        return std::array{
            F::HexColors<&P::colors>("colors", 1, 16),        F::Float<&P::rate>("rate", 0.0f, 500.0f),
            F::Float<&P::lifetime>("lifetime", 0.05f, 10.0f), F::Float<&P::size>("size", 0.0f, 5.0f),
            F::Float<&P::endSize>("endSize", 0.0f, 5.0f),     F::Float<&P::speed>("speed", 0.0f, 50.0f),
            F::Float<&P::spread>("spread", 0.0f, 180.0f),     F::Float<&P::gravity>("gravity", -50.0f, 50.0f),
            F::Float<&P::radius>("radius", 0.0f, 10.0f),      F::Bool<&P::unlit>("unlit")};
    }
};

class RunnerLook {
public:
    // The world.
    glm::vec4 sky{0.55f, 0.80f, 0.98f, 1.0f};  // camera background and fog
    float fogStart = 50.0f;
    float fogEnd = 110.0f;
    glm::vec3 ambientSky{0.6f};
    glm::vec3 ambientGround{0.4f};
    glm::vec3 sunColor{1.0f};
    float sunIntensity = 0.8f;
    glm::vec3 sunAngles{50.0f, -30.0f, 0.0f};  // degrees, the light's rotation
    glm::vec4 ground{0.4f, 0.8f, 0.9f, 1.0f};  // the ground the raised track stands on
    float groundDepth = 2.5f;                  // how far below the track it lies
    glm::vec4 trunk{0.6f, 0.4f, 0.3f, 1.0f};   // trees beside the track
    glm::vec4 leaves{0.25f, 0.75f, 0.45f, 1.0f};
    glm::vec4 leavesAlternate{0.2f, 0.65f, 0.4f, 1.0f};

    // The track.
    float trackWidth = 11.0f;
    glm::vec4 floor{0.96f, 0.94f, 0.90f, 1.0f};
    glm::vec4 floorAlternate{0.92f, 0.89f, 0.84f, 1.0f};  // every other tile
    glm::vec4 laneLine{1.0f};
    glm::vec4 rail{1.0f, 0.45f, 0.6f, 1.0f};  // the track's edges
    glm::vec4 side{0.8f, 0.75f, 0.9f, 1.0f};  // the raised track's sides, down to the ground
    glm::vec4 laneWall{1.0f, 0.45f, 0.6f, 1.0f};
    float laneWallHeight = 0.8f;
    float runwayLength = 40.0f;  // track behind the first tile, under the camera
    glm::vec4 speedZone{1.0f, 0.7f, 0.2f, 1.0f};
    glm::vec4 speedZoneStripe{1.0f, 0.5f, 0.1f, 1.0f};

    // Runners: the crowd, friendly groups (good gates) and enemy groups.
    float runnerScale = 1.0f;  // 1: a figure 1.6 units tall
    glm::vec4 crowdBody{0.2f, 0.5f, 1.0f, 1.0f};
    glm::vec4 crowdHead{0.35f, 0.6f, 1.0f, 1.0f};
    glm::vec4 friendlyBody{0.3f, 0.85f, 0.4f, 1.0f};
    glm::vec4 friendlyHead{0.45f, 0.9f, 0.5f, 1.0f};
    glm::vec4 friendlyPad{0.5f, 1.0f, 0.6f, 1.0f};
    glm::vec4 enemyBody{1.0f, 0.25f, 0.3f, 1.0f};
    glm::vec4 enemyHead{1.0f, 0.4f, 0.4f, 1.0f};
    glm::vec4 enemyPad{1.0f, 0.6f, 0.6f, 1.0f};
    float strideTime = 0.4f;    // seconds of one stride at animation speed 1
    float bobHeight = 0.15f;    // how high a running figure bounces
    float leanDegrees = 12.0f;  // forward lean at full run

    // Counts over the groups and the crowd.
    float countSize = 1.1f;  // line height, world units
    glm::vec4 countText{1.0f};
    glm::vec4 crowdBadge{0.1f, 0.35f, 0.9f, 1.0f};
    glm::vec4 friendlyBadge{0.15f, 0.65f, 0.3f, 1.0f};
    glm::vec4 enemyBadge{0.85f, 0.15f, 0.2f, 1.0f};
    float countHeight = 2.6f;  // above the ground

    // The rocket.
    glm::vec4 rocketBody{1.0f};
    glm::vec4 rocketNose{1.0f, 0.3f, 0.3f, 1.0f};
    glm::vec4 rocketFlame{1.0f, 0.7f, 0.1f, 1.0f};

    // The finish line: a checkered strip under an arch.
    glm::vec4 finishLight{1.0f};
    glm::vec4 finishDark{0.15f, 0.15f, 0.2f, 1.0f};
    glm::vec4 finishArch{1.0f, 0.8f, 0.1f, 1.0f};
    glm::vec4 finishBanner{1.0f, 0.3f, 0.5f, 1.0f};
    int sparklingMembers = 12;  // front members that sparkle once the finish is crossed

    // Effects.
    RunnerParticleLook smoke;
    RunnerParticleLook sparkles;

    // Read from nested objects ("world.sky"); the members stay flat.
    static constexpr auto Fields() {
        using F = FieldMaker<RunnerLook>;
        using L = RunnerLook;
        return std::array{
            F::HexColor<&L::sky>("world.sky"),
            F::Custom("world.fog", &ReadFog, &WriteFog),
            F::HexColor<&L::ambientSky>("world.ambientSky"),
            F::HexColor<&L::ambientGround>("world.ambientGround"),
            F::HexColor<&L::sunColor>("world.sunColor"),
            F::Float<&L::sunIntensity>("world.sunIntensity", 0.0f, 4.0f),
            F::Floats<&L::sunAngles>("world.sunAngles", -360.0f, 360.0f),
            F::HexColor<&L::ground>("world.ground"),
            F::Float<&L::groundDepth>("world.groundDepth", 0.7f, 100.0f),
            F::HexColor<&L::trunk>("world.trunk"),
            F::HexColor<&L::leaves>("world.leaves"),
            F::HexColor<&L::leavesAlternate>("world.leavesAlternate"),

            F::Float<&L::trackWidth>("track.width", 8.0f, 20.0f),
            F::HexColor<&L::floor>("track.floor"),
            F::HexColor<&L::floorAlternate>("track.floorAlternate"),
            F::HexColor<&L::laneLine>("track.laneLine"),
            F::HexColor<&L::rail>("track.rail"),
            F::HexColor<&L::side>("track.side"),
            F::HexColor<&L::laneWall>("track.laneWall"),
            F::Float<&L::laneWallHeight>("track.laneWallHeight", 0.05f, 3.0f),
            F::Float<&L::runwayLength>("track.runwayLength", 0.0f, 200.0f),
            F::HexColor<&L::speedZone>("track.speedZone"),
            F::HexColor<&L::speedZoneStripe>("track.speedZoneStripe"),

            F::Float<&L::runnerScale>("runners.scale", 0.2f, 3.0f),
            F::HexColor<&L::crowdBody>("runners.crowd.body"),
            F::HexColor<&L::crowdHead>("runners.crowd.head"),
            F::HexColor<&L::crowdBadge>("runners.crowd.badge"),
            F::HexColor<&L::friendlyBody>("runners.friendly.body"),
            F::HexColor<&L::friendlyHead>("runners.friendly.head"),
            F::HexColor<&L::friendlyPad>("runners.friendly.pad"),
            F::HexColor<&L::friendlyBadge>("runners.friendly.badge"),
            F::HexColor<&L::enemyBody>("runners.enemy.body"),
            F::HexColor<&L::enemyHead>("runners.enemy.head"),
            F::HexColor<&L::enemyPad>("runners.enemy.pad"),
            F::HexColor<&L::enemyBadge>("runners.enemy.badge"),
            F::Float<&L::strideTime>("runners.strideTime", 0.05f, 5.0f),
            F::Float<&L::bobHeight>("runners.bobHeight", 0.0f, 2.0f),
            F::Float<&L::leanDegrees>("runners.leanDegrees", -45.0f, 45.0f),

            F::Float<&L::countSize>("counts.size", 0.1f, 5.0f),
            F::HexColor<&L::countText>("counts.text"),
            F::Float<&L::countHeight>("counts.height", 0.0f, 10.0f),

            F::HexColor<&L::rocketBody>("rocket.body"),
            F::HexColor<&L::rocketNose>("rocket.nose"),
            F::HexColor<&L::rocketFlame>("rocket.flame"),

            F::HexColor<&L::finishLight>("finish.light"),
            F::HexColor<&L::finishDark>("finish.dark"),
            F::HexColor<&L::finishArch>("finish.arch"),
            F::HexColor<&L::finishBanner>("finish.banner"),
            F::Int<&L::sparklingMembers>("finish.sparklingMembers", 0, 10000),

            F::Record<&L::smoke>("smoke"),
            F::Record<&L::sparkles>("sparkles"),
        };
    }

private:
    // "fog": [start, end], end beyond start.
    static void ReadFog(void* look, const nlohmann::json& value, const std::string& path);
    static void WriteFog(const void* look, nlohmann::json& out);
};

}  // namespace ck
