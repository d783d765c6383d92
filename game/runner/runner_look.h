// How the runner looks: colours, sizes, light and effects of the scene, from the "look" part of
// assets/data/runner.json. Nothing here changes how the game plays.
#pragma once

#include <vector>

#include <glm/glm.hpp>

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
};

}  // namespace ck
