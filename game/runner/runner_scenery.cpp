// Dressing the runner scene's objects with their look.
#include "game/runner/runner_scenery.h"
#include "game/runner/runner_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/particle_effect.h"
#include "engine/anim/particle_renderer.h"
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "game/frame/scenery_pieces.h"
#include "game/rendering/camera_width_fit.h"
#include "game/runner/count_badge.h"
#include "game/runner/runner_pose.h"

namespace ck {
namespace {

using runner_geometry::kLaneWidth;
using runner_geometry::kTileLength;
// Turns the look values of RunnerSettings into coloured primitives hung under objects the caller
// has already made. The constructor prepares the shared materials and the runner's mesh; the const
// Dress methods draw with them, mostly through Piece, which makes a child and places it in its
// parent's space. Floor serves both the tiles and the runway, and DressCount finishes the labels
// that DressGroup and DressCrowdCount position. DressWorld also writes the global RenderSettings.
// The floor's top lies at y = 0, and flat markings are stacked a few hundredths above it.
constexpr float kFloorThickness = 0.6f;
constexpr glm::vec4 kEyes{0.12f, 0.12f, 0.18f, 1.0f};

}  // namespace

// Keeps its own copy of the settings, so later changes to the caller's object do not reach the
// look. The mesh is built in the body because it needs the runner scale.
RunnerScenery::RunnerScenery(const RunnerSettings& s)
    : settings(s),
      lit(scenery::SharedMaterial("RunnerLit", true)),
      unlit(scenery::SharedMaterial("RunnerUnlit", false)),
      litSoft(scenery::SharedMaterial("RunnerLitSoft", true, true)),
      unlitSoft(scenery::SharedMaterial("RunnerUnlitSoft", false, true)),
      figureMaterial(scenery::SharedMaterial("RunnerFigure", true)) {
    // Goes with the zone numbers given to the parts below: 0 for the body, 1 for the head.
    // DressRunner supplies their colours as Color1 and Color2.
    figureMaterial->EnableKeyword("TONE_BY_UV");
    // The scale is baked into the mesh, so the figure's transform stays unscaled and DressRunner
    // must multiply its own offsets by the same factor.
    const float r = settings.look.runnerScale;
    figureMesh = scenery::MergeParts(
        {{PrimitiveType::Capsule, {0.0f, 0.42f * r, 0.0f}, glm::vec3(0.52f, 0.84f, 0.46f) * r, 0},
         {PrimitiveType::Sphere, {0.0f, 1.04f * r, 0.0f}, glm::vec3(0.5f * r), 1}},
        "RunnerFigure");
}

// The last parameter picks the unlit material. It cannot be called unlit here as in the header,
// because that would hide the member of that name.
GameObject& RunnerScenery::Piece(GameObject& parent, const char* name, PrimitiveType type, glm::vec3 position,
                                 glm::vec3 scale, glm::vec4 color, glm::vec3 euler, bool glowing) const {
    GameObject& go = scenery::Child(parent, name);
    Transform& t = go.GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(euler);
    t.SetLocalScale(scale);
    scenery::Draw(go, type, glowing ? unlit : lit, color);
    return go;
}

// Hangs the figure under the body and colours it by team; a team that is neither Crowd nor
// Friendly gets the enemy colours.
void RunnerScenery::DressRunner(GameObject& body, Team team) const {
    const RunnerLook& l = settings.look;
    const float s = l.runnerScale;
    const glm::vec4 bodyColor = team == Team::Crowd      ? l.crowdBody
                                : team == Team::Friendly ? l.friendlyBody
                                                         : l.enemyBody;
    const glm::vec4 headColor = team == Team::Crowd      ? l.crowdHead
                                : team == Team::Friendly ? l.friendlyHead
                                                         : l.enemyHead;

    GameObject& figure = body.GetScene().CreateGameObject("Figure", &body.GetTransform());
    figure.SetLayer(body.Layer());
    auto& pose = figure.AddComponent<RunnerPose>();
    pose.strideTime = l.strideTime;
    // The bob is a length and grows with the figure; the stride time and the lean angle do not.
    pose.bobHeight = l.bobHeight * s;
    pose.leanDegrees = l.leanDegrees;

    // Torso and head are one mesh of two painted zones: one renderer and one instance per runner.
    auto& renderer = figure.AddComponent<MeshRenderer>();
    renderer.SetMesh(figureMesh);
    renderer.SetSharedMaterial(figureMaterial);
    // The colours go into a block on this renderer, since setting them on the shared material
    // would recolour the other runners too.
    MaterialPropertyBlock block;
    block.SetColor(Material::Color1Id(), bodyColor);
    block.SetColor(Material::Color2Id(), headColor);
    renderer.SetPropertyBlock(block);
    // The groups face the oncoming crowd, and so the camera: they get eyes.
    if (team != Team::Crowd)
        for (float x : {-0.1f, 0.1f})
            Piece(figure, "Eye", PrimitiveType::Sphere, {x * s, 1.09f * s, -0.21f * s}, glm::vec3(0.09f * s),
                  kEyes, glm::vec3(0.0f), true);
}

// Sets the label's tilt but not its position, which the calling method has already chosen. A label
// without a TextMesh still gets its badge.
void RunnerScenery::DressCount(GameObject& label, glm::vec4 badgeColor) const {
    const RunnerLook& l = settings.look;
    // Face the camera: the same tilt as the camera's.
    label.GetTransform().SetLocalEulerAngles({settings.cameraPitch, 0.0f, 0.0f});
    if (auto* text = label.GetComponent<TextMesh>()) {
        text->SetCharacterSize(l.countSize);
        text->SetColor(l.countText);
    }
    GameObject& badge = scenery::Child(label, "Badge");
    // Grows with the digits: a countSize of 1 gives 0.4375, which puts the badge about 0.27 behind
    // the text.
    const float depth = l.countSize * 1.25f * 0.35f;
    // Behind the digits as the camera sees them; a capsule lying along x, sized by CountBadge.
    badge.GetTransform().SetLocalPosition({0.0f, 0.0f, depth * 0.5f + 0.05f});
    badge.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    scenery::Draw(badge, PrimitiveType::Capsule, unlit, badgeColor);
    badge.AddComponent<CountBadge>();
}

// The pad is 3.4 across and centred at z = 0.9, so it reaches from -0.8 to 2.6 and covers the rows
// behind the pickup.
void RunnerScenery::DressGroup(GameObject& pickup, GameObject& label, Team team) const {
    const RunnerLook& l = settings.look;
    const glm::vec4 pad = team == Team::Friendly ? l.friendlyPad : l.enemyPad;
    // The group stands in rows of three from the pickup backwards along +z.
    Piece(pickup, "Pad", PrimitiveType::Cylinder, {0.0f, 0.012f, 0.9f}, {3.4f, 0.01f, 3.4f}, pad);
    label.GetTransform().SetLocalPosition({0.0f, l.countHeight, -0.6f});
    DressCount(label, team == Team::Friendly ? l.friendlyBadge : l.enemyBadge);
}

void RunnerScenery::DressCrowdCount(GameObject& label) const {
    const RunnerLook& l = settings.look;
    // Unlike a group's label, this height follows the runner scale: a countHeight of 2 at scale
    // 1.5 gives 3.2.
    label.GetTransform().SetLocalPosition({0.0f, l.countHeight * l.runnerScale + 0.2f, 0.3f});
    DressCount(label, l.crowdBadge);
}

void RunnerScenery::Floor(GameObject& parent, float zFrom, float zTo) const {
    const RunnerLook& l = settings.look;
    const float w = l.trackWidth;
    // Five-unit bands of two shades; the shade follows z, so tiles and the runway continue each other.
    for (float z = zFrom; z < zTo - 1e-3f; z += 5.0f) {
        // The last band is cut at zTo: from -5 to 8 the bands are -5..0, 0..5 and 5..8.
        const float to = std::min(z + 5.0f, zTo);
        // The test is against zero because the remainder of a negative number is negative: z = -5
        // gives -1, which must still count as odd. The margin lets a z of 4.9999 count as 5.
        const bool alternate = static_cast<int>(std::floor(z / 5.0f + 1e-3f)) % 2 != 0;
        Piece(parent, "Floor", PrimitiveType::Box, {0.0f, -kFloorThickness / 2, (z + to) / 2},
              {w, kFloorThickness, to - z}, alternate ? l.floorAlternate : l.floor);
    }
    // Each rail is 0.5 wide and centred 0.25 outside the track, so its inner face meets the
    // floor's edge.
    const float length = zTo - zFrom, mid = (zFrom + zTo) / 2;
    for (float side : {-1.0f, 1.0f})
        Piece(parent, "Rail", PrimitiveType::Box, {side * (w / 2 + 0.25f), 0.05f, mid}, {0.5f, 0.7f, length},
              l.rail);
    // The raised track's body, down to the ground.
    const float below = l.groundDepth - kFloorThickness;
    // The offsets make the body's top overlap the floor slab by 0.1 while its bottom stays at
    // -groundDepth. It ends 0.05 inside the rails' outer faces, so the faces do not coincide.
    Piece(parent, "Side", PrimitiveType::Box, {0.0f, -kFloorThickness - below / 2 + 0.05f, mid},
          {w + 0.9f, below + 0.1f, length}, l.side);
    // Dashed lines between the lanes, two dashes per tile.
    for (float x : {-kLaneWidth / 2, kLaneWidth / 2})
        for (float z = zFrom + 2.5f; z < zTo; z += 5.0f)
            Piece(parent, "LaneLine", PrimitiveType::Box, {x, 0.005f, z}, {0.14f, 0.02f, 2.4f}, l.laneLine);
}

// The tile's origin is its middle, so the floor runs half a length each way.
void RunnerScenery::DressTileFloor(GameObject& tile) const {
    Floor(tile, -kTileLength / 2, kTileLength / 2);
    // Trees on the ground beside the track; the same few on every tile make an avenue.
    const RunnerLook& l = settings.look;
    struct Tree {
        float x, z, size;
    };
    // Positions are relative to the tile's middle; size scales trunk and crown together.
    static constexpr Tree kTrees[] = {{-8.5f, -3.0f, 1.0f}, {-12.0f, 1.5f, 1.3f}, {-9.5f, 3.8f, 0.8f},
                                      {8.8f, -1.0f, 1.2f},  {12.5f, 3.0f, 0.9f},  {10.0f, 4.6f, 0.7f}};
    const float ground = -l.groundDepth;
    int i = 0;
    // Heights are multiples of size, so a tree of any size stands on the ground and its crown
    // overlaps the top of its trunk. The counter alternates the two leaf colours.
    for (const Tree& t : kTrees) {
        Piece(tile, "Trunk", PrimitiveType::Cylinder, {t.x, ground + 0.6f * t.size, t.z},
              glm::vec3(0.35f, 0.6f, 0.35f) * t.size, l.trunk);
        Piece(tile, "Crown", PrimitiveType::Sphere, {t.x, ground + 1.9f * t.size, t.z},
              glm::vec3(2.0f * t.size), i++ % 2 == 0 ? l.leaves : l.leavesAlternate);
    }
}

// The wall's origin is at its foot, hence the lift by h / 2. Being 0.2 shorter than a tile, it
// stops 0.1 short at each end.
void RunnerScenery::DressLaneWall(GameObject& wall) const {
    const float h = settings.look.laneWallHeight;
    Piece(wall, "Wall", PrimitiveType::Box, {0.0f, h / 2, 0.0f}, {0.3f, h, kTileLength - 0.2f},
          settings.look.laneWall);
}

void RunnerScenery::DressSpeedZone(GameObject& zone) const {
    const RunnerLook& l = settings.look;
    // The panel's top is at 0.022, above the lane lines at 0.015 and below the chevrons at 0.03,
    // so no two surfaces share a height and flicker.
    Piece(zone, "Panel", PrimitiveType::Box, {0.0f, 0.012f, 0.2f}, {3.0f, 0.02f, 2.2f}, l.speedZone);
    // Chevrons pointing back at the crowd: slow down.
    for (float z : {-0.4f, 0.6f})
        for (float side : {-1.0f, 1.0f})
            Piece(zone, "Chevron", PrimitiveType::Box, {side * 0.55f, 0.02f, z}, {1.25f, 0.02f, 0.26f},
                  l.speedZoneStripe, {0.0f, side * 28.0f, 0.0f});
}

void RunnerScenery::DressFinishLine(GameObject& finish) const {
    const RunnerLook& l = settings.look;
    const float w = l.trackWidth;
    const int squares = 12;
    // With a track 9 wide a cell is 0.75, and the centres run from -4.125 to 4.125. The two rows
    // lie on either side of z = 0.
    const float cell = w / static_cast<float>(squares);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i)
            Piece(finish, "Square", PrimitiveType::Box,
                  {-w / 2 + cell * (static_cast<float>(i) + 0.5f), 0.012f,
                   (static_cast<float>(row) - 0.5f) * cell},
                  {cell, 0.02f, cell}, (i + row) % 2 == 0 ? l.finishLight : l.finishDark);
    // A low arch: the camera stops about a tile before the line and watches the crowd run on under it.
    const float postX = w / 2 + 0.5f, height = 4.6f;
    for (float side : {-1.0f, 1.0f})
        Piece(finish, "Post", PrimitiveType::Cylinder, {side * postX, height / 2, 0.0f},
              {0.6f, height / 2, 0.6f}, l.finishArch);
    // The extra 0.6 is one post's width, so the banner ends flush with the posts' outer sides.
    Piece(finish, "Banner", PrimitiveType::Box, {0.0f, height, 0.0f}, {2 * postX + 0.6f, 1.0f, 0.35f},
          l.finishBanner);
    Piece(finish, "Trim", PrimitiveType::Box, {0.0f, height + 0.58f, 0.0f}, {2 * postX + 0.9f, 0.22f, 0.5f},
          l.finishArch);
    GameObject& word = finish.GetScene().CreateGameObject("FinishText", &finish.GetTransform());
    // The banner's near face is at -0.175, so the word floats just in front of it, towards the
    // oncoming crowd.
    word.GetTransform().SetLocalPosition({0.0f, height, -0.25f});
    auto& text = word.AddComponent<TextMesh>();
    text.SetText("FINISH");
    text.SetCharacterSize(0.85f);
    text.SetColor(l.countText);
}

void RunnerScenery::DressRocket(GameObject& rocket, GameObject& flyingPart) const {
    const RunnerLook& l = settings.look;
    // Lying along the track, nose forward, on its fins.
    const float k = 0.75f, y = 0.45f, length = 1.8f * k, radius = 0.31f * k, tail = -length / 2;
    // The quarter turn about x lays the cylinder's long axis along z.
    Piece(rocket, "Hull", PrimitiveType::Cylinder, {0.0f, y, 0.0f}, {2 * radius, length / 2, 2 * radius},
          l.rocketBody, {90.0f, 0.0f, 0.0f});
    Piece(rocket, "Nose", PrimitiveType::Sphere, {0.0f, y, length / 2}, {2 * radius, 2 * radius, 1.1f * k},
          l.rocketNose);
    // Bands over the seams, where the facets of hull and nose do not meet.
    for (float z : {length / 2, 0.2f * k})
        Piece(rocket, "Band", PrimitiveType::Cylinder, {0.0f, y, z},
              {2 * radius + 0.05f, 0.06f * k, 2 * radius + 0.05f}, l.rocketNose, {90.0f, 0.0f, 0.0f});
    // The mirrored angles tilt the outer edge of both side fins downwards; the third fin stands
    // upright on the hull.
    for (float side : {-1.0f, 1.0f})
        Piece(rocket, "Fin", PrimitiveType::Box, {side * 0.42f * k, y - 0.16f * k, tail + 0.25f * k},
              glm::vec3(0.5f, 0.08f, 0.55f) * k, l.rocketNose, {0.0f, 0.0f, side * -35.0f});
    Piece(rocket, "Fin", PrimitiveType::Box, {0.0f, y + 0.42f * k, tail + 0.25f * k},
          glm::vec3(0.08f, 0.5f, 0.55f) * k, l.rocketNose);
    // The flame shows with the flying part, at the hull's tail.
    const glm::vec3 at = glm::vec3(0.0f, y, tail) - flyingPart.GetTransform().LocalPosition();
    // The hull's tail is converted into the flying part's space by subtracting that part's local
    // position. This needs the part to be an unrotated, unscaled direct child of the rocket,
    // already in its place.
    Piece(flyingPart, "Flame", PrimitiveType::Sphere, at + glm::vec3(0.0f, 0.0f, -0.4f * k),
          glm::vec3(0.45f, 0.45f, 1.1f) * k, l.rocketFlame, glm::vec3(0.0f), true);
}

void RunnerScenery::DressParticles(ParticleEffect& effect, const RunnerParticleLook& p,
                                   PrimitiveType shape) const {
    // One translucent colour is enough to need alpha blending; otherwise the plain materials
    // serve.
    const bool translucent = scenery::AnyTranslucent(p.colors);
    scenery::DressParticles(effect, p, shape,
                            p.unlit ? (translucent ? unlitSoft : unlit) : (translucent ? litSoft : lit));
}

void RunnerScenery::DressSmoke(ParticleEffect& smoke) const {
    DressParticles(smoke, settings.look.smoke, PrimitiveType::Sphere);
}

void RunnerScenery::DressSparkles(ParticleEffect& sparkles) const {
    DressParticles(sparkles, settings.look.sparkles, PrimitiveType::Box);
}

// Adds the Camera and Light components itself, so it should run once per scene on objects without
// them.
void RunnerScenery::DressWorld(GameObject& rig, GameObject& cameraObject, GameObject& sun) const {
    const RunnerLook& l = settings.look;
    cameraObject.GetTransform().SetLocalEulerAngles({settings.cameraPitch, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(settings.cameraFieldOfView);
    camera.SetBackgroundColor(l.sky);
    camera.SetNearClipPlane(0.3f);
    // The far plane lies 20 units beyond full fog, so objects have faded out before they are
    // clipped.
    camera.SetFarClipPlane(l.fogEnd + 20.0f);
    cameraObject.AddComponent<CameraWidthFit>();  // framed for 9:16; taller phones see the same lanes

    sun.GetTransform().SetEulerAngles(l.sunAngles);
    auto& light = sun.AddComponent<Light>();
    light.SetColor(l.sunColor);
    light.SetIntensity(l.sunIntensity);

    RenderSettings::SetAmbientSkyColor(l.ambientSky);
    RenderSettings::SetAmbientGroundColor(l.ambientGround);
    RenderSettings::SetFog(true);
    // Fog and background share the sky colour, which lets distant track dissolve into the sky
    // without an edge.
    RenderSettings::SetFogColor(l.sky);
    RenderSettings::SetFogRange(l.fogStart, l.fogEnd);

    // The ground far below moves with the rig, so it never ends; it has no features that could slide.
    Piece(rig, "Ground", PrimitiveType::Box, {0.0f, -l.groundDepth, l.fogEnd * 0.5f},
          {l.fogEnd * 4.0f, 0.2f, l.fogEnd * 3.0f}, l.ground);

    // The track behind the first tile, under the camera at the start.
    GameObject& runway = rig.GetScene().CreateGameObject("Runway");
    // The runway has no parent, so it stays in place when the rig moves on. It ends where a tile
    // centred on z = 0 begins.
    Floor(runway, -kTileLength / 2 - l.runwayLength, -kTileLength / 2);
}

}  // namespace ck
