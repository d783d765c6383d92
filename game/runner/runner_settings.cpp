// Reading and checking the runner scene's data.
#include "game/runner/runner_settings.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "game/core/json_fields.h"
#include "game/core/settings_assets.h"
#include "game/runner/runner_screens.h"

namespace ck {
namespace {

using nlohmann::json;

using json_fields::Bool;
using json_fields::Float;
using json_fields::Floats;
using json_fields::Int;
using json_fields::Object;
using json_fields::Vec3;
constexpr auto Color = json_fields::HexColor;
constexpr auto Join = json_fields::Member;

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

RunnerParticleLook ParticleLook(const json& j, const std::string& f) {
    Object(
        j, f,
        {"colors", "rate", "lifetime", "size", "endSize", "speed", "spread", "gravity", "radius", "unlit"});
    RunnerParticleLook p;
    const json& colors = j["colors"];
    if (!colors.is_array() || colors.empty() || colors.size() > 16)
        throw DataError(f + ".colors", "an array of 1 to 16 colours, got " + colors.dump());
    for (std::size_t i = 0; i < colors.size(); ++i)
        p.colors.push_back(Color(colors[i], f + ".colors[" + std::to_string(i) + "]"));
    p.rate = Float(j["rate"], f + ".rate", 0.0f, 500.0f);
    p.lifetime = Float(j["lifetime"], f + ".lifetime", 0.05f, 10.0f);
    p.size = Float(j["size"], f + ".size", 0.0f, 5.0f);
    p.endSize = Float(j["endSize"], f + ".endSize", 0.0f, 5.0f);
    p.speed = Float(j["speed"], f + ".speed", 0.0f, 50.0f);
    p.spread = Float(j["spread"], f + ".spread", 0.0f, 180.0f);
    p.gravity = Float(j["gravity"], f + ".gravity", -50.0f, 50.0f);
    p.radius = Float(j["radius"], f + ".radius", 0.0f, 10.0f);
    p.unlit = Bool(j["unlit"], f + ".unlit");
    return p;
}

RunnerLook LookFromJson(const json& j) {
    RunnerLook l;
    Object(j, "look", {"world", "track", "runners", "counts", "rocket", "finish", "smoke", "sparkles"});

    const json& w = Object(j["world"], "look.world",
                           {"sky", "fog", "ambientSky", "ambientGround", "sunColor", "sunIntensity",
                            "sunAngles", "ground", "groundDepth", "trunk", "leaves", "leavesAlternate"});
    l.sky = Color(w["sky"], "look.world.sky");
    const auto fog = Floats<2>(w["fog"], "look.world.fog", 0.0f, 1000.0f);
    if (fog[1] <= fog[0])
        throw DataError("look.world.fog", "[start, end] with end beyond start, got " + w["fog"].dump());
    l.fogStart = fog[0];
    l.fogEnd = fog[1];
    l.ambientSky = Color(w["ambientSky"], "look.world.ambientSky");
    l.ambientGround = Color(w["ambientGround"], "look.world.ambientGround");
    l.sunColor = Color(w["sunColor"], "look.world.sunColor");
    l.sunIntensity = Float(w["sunIntensity"], "look.world.sunIntensity", 0.0f, 4.0f);
    l.sunAngles = Vec3(w["sunAngles"], "look.world.sunAngles", 360.0f);
    l.ground = Color(w["ground"], "look.world.ground");
    l.groundDepth = Float(w["groundDepth"], "look.world.groundDepth", 0.7f, 100.0f);
    l.trunk = Color(w["trunk"], "look.world.trunk");
    l.leaves = Color(w["leaves"], "look.world.leaves");
    l.leavesAlternate = Color(w["leavesAlternate"], "look.world.leavesAlternate");

    const json& t = Object(j["track"], "look.track",
                           {"width", "floor", "floorAlternate", "laneLine", "rail", "side", "laneWall",
                            "laneWallHeight", "runwayLength", "speedZone", "speedZoneStripe"});
    l.trackWidth = Float(t["width"], "look.track.width", 8.0f, 20.0f);
    l.floor = Color(t["floor"], "look.track.floor");
    l.floorAlternate = Color(t["floorAlternate"], "look.track.floorAlternate");
    l.laneLine = Color(t["laneLine"], "look.track.laneLine");
    l.rail = Color(t["rail"], "look.track.rail");
    l.side = Color(t["side"], "look.track.side");
    l.laneWall = Color(t["laneWall"], "look.track.laneWall");
    l.laneWallHeight = Float(t["laneWallHeight"], "look.track.laneWallHeight", 0.05f, 3.0f);
    l.runwayLength = Float(t["runwayLength"], "look.track.runwayLength", 0.0f, 200.0f);
    l.speedZone = Color(t["speedZone"], "look.track.speedZone");
    l.speedZoneStripe = Color(t["speedZoneStripe"], "look.track.speedZoneStripe");

    const json& r = Object(j["runners"], "look.runners",
                           {"scale", "crowd", "friendly", "enemy", "strideTime", "bobHeight", "leanDegrees"});
    l.runnerScale = Float(r["scale"], "look.runners.scale", 0.2f, 3.0f);
    const json& crowd = Object(r["crowd"], "look.runners.crowd", {"body", "head", "badge"});
    l.crowdBody = Color(crowd["body"], "look.runners.crowd.body");
    l.crowdHead = Color(crowd["head"], "look.runners.crowd.head");
    l.crowdBadge = Color(crowd["badge"], "look.runners.crowd.badge");
    const json& friendly = Object(r["friendly"], "look.runners.friendly", {"body", "head", "pad", "badge"});
    l.friendlyBody = Color(friendly["body"], "look.runners.friendly.body");
    l.friendlyHead = Color(friendly["head"], "look.runners.friendly.head");
    l.friendlyPad = Color(friendly["pad"], "look.runners.friendly.pad");
    l.friendlyBadge = Color(friendly["badge"], "look.runners.friendly.badge");
    const json& enemy = Object(r["enemy"], "look.runners.enemy", {"body", "head", "pad", "badge"});
    l.enemyBody = Color(enemy["body"], "look.runners.enemy.body");
    l.enemyHead = Color(enemy["head"], "look.runners.enemy.head");
    l.enemyPad = Color(enemy["pad"], "look.runners.enemy.pad");
    l.enemyBadge = Color(enemy["badge"], "look.runners.enemy.badge");
    l.strideTime = Float(r["strideTime"], "look.runners.strideTime", 0.05f, 5.0f);
    l.bobHeight = Float(r["bobHeight"], "look.runners.bobHeight", 0.0f, 2.0f);
    l.leanDegrees = Float(r["leanDegrees"], "look.runners.leanDegrees", -45.0f, 45.0f);

    const json& c = Object(j["counts"], "look.counts", {"size", "text", "height"});
    l.countSize = Float(c["size"], "look.counts.size", 0.1f, 5.0f);
    l.countText = Color(c["text"], "look.counts.text");
    l.countHeight = Float(c["height"], "look.counts.height", 0.0f, 10.0f);

    const json& rocket = Object(j["rocket"], "look.rocket", {"body", "nose", "flame"});
    l.rocketBody = Color(rocket["body"], "look.rocket.body");
    l.rocketNose = Color(rocket["nose"], "look.rocket.nose");
    l.rocketFlame = Color(rocket["flame"], "look.rocket.flame");

    const json& finish =
        Object(j["finish"], "look.finish", {"light", "dark", "arch", "banner", "sparklingMembers"});
    l.finishLight = Color(finish["light"], "look.finish.light");
    l.finishDark = Color(finish["dark"], "look.finish.dark");
    l.finishArch = Color(finish["arch"], "look.finish.arch");
    l.finishBanner = Color(finish["banner"], "look.finish.banner");
    l.sparklingMembers = Int(finish["sparklingMembers"], "look.finish.sparklingMembers", 0, 10000);

    l.smoke = ParticleLook(j["smoke"], "look.smoke");
    l.sparkles = ParticleLook(j["sparkles"], "look.sparkles");
    return l;
}

// The finish is placed only on the tile whose id equals the level length, so the curve must give a
// whole number of tiles at every level index. It is clamped after its last key, so checking up to
// there covers every level.
Curve LevelLengthCurve(const json& j, const std::string& field) {
    Curve curve = Curve::FromJson(j, field);
    const int last = static_cast<int>(std::ceil(curve.Keys().back().time));
    for (int level = 0; level <= std::max(last, 0); ++level) {
        const float v = curve.Evaluate(static_cast<float>(level));
        if (std::abs(v - std::round(v)) > 1e-3f || std::round(v) < 1.0f || v > 10000.0f)
            throw DataError(field, "a whole number of tiles from 1 to 10000 at every level index, got " +
                                       Number(v) + " at level index " + std::to_string(level));
    }
    return curve;
}

}  // namespace

RunnerSettings RunnerSettings::FromJson(const json& root) {
    RunnerSettings s;
    Object(root, "",
           {"speedBase", "lvLength", "lvWaveDistance", "character", "tile", "camera", "look", "feedback",
            "screens"});
    s.speedBase = Float(root["speedBase"], "speedBase", 0.5f, 50.0f);
    s.lvLength = LevelLengthCurve(root["lvLength"], "lvLength");
    s.lvWaveDistance = Int(root["lvWaveDistance"], "lvWaveDistance", 0, 1000);

    const json& character = Object(root["character"], "character",
                                   {"position", "lane", "thrownLifetime", "memberRadius", "memberHeight"});
    s.characterPosition = Vec3(character["position"], "character.position", 1000.0f);
    // A start behind z = -7 would put the head before the first tile.
    if (s.characterPosition.z < -7.0f || s.characterPosition.z >= 3.0f)
        throw DataError("character.position[2]",
                        "a z in [-7, 3) (on the first tile), got " + Number(s.characterPosition.z));
    s.lane = Int(character["lane"], "character.lane", 0, 2);
    s.thrownLifetime = Float(character["thrownLifetime"], "character.thrownLifetime", 0.1f, 60.0f);
    s.memberRadius = Float(character["memberRadius"], "character.memberRadius", 0.05f, 1.0f);
    s.memberHeight = Float(character["memberHeight"], "character.memberHeight", 2 * s.memberRadius, 4.0f);

    const json& tile = Object(root["tile"], "tile",
                              {"gate", "enemyGroups", "groupMemberRadius", "rocket", "finishLine",
                               "speedTriggers", "laneDelimiters"});
    s.gateZ = Float(Object(tile["gate"], "tile.gate", {"z"})["z"], "tile.gate.z", -5.0f, 5.0f);
    const json& groups = Object(tile["enemyGroups"], "tile.enemyGroups", {"x", "z"});
    s.enemyGroupX = Floats<3>(groups["x"], "tile.enemyGroups.x", -6.0f, 6.0f);
    s.enemyGroupZ = Float(groups["z"], "tile.enemyGroups.z", -5.0f, 5.0f);
    s.groupMemberRadius = Float(tile["groupMemberRadius"], "tile.groupMemberRadius", 0.05f, 1.0f);
    const json& rocket = Object(tile["rocket"], "tile.rocket", {"active", "position", "flightOffset"});
    s.rocketActive = Bool(rocket["active"], "tile.rocket.active");
    s.rocketPosition = Vec3(rocket["position"], "tile.rocket.position", 6.0f);
    s.rocketFlightOffset = Float(rocket["flightOffset"], "tile.rocket.flightOffset", 0.0f, 10.0f);
    s.finishLineZ =
        Float(Object(tile["finishLine"], "tile.finishLine", {"z"})["z"], "tile.finishLine.z", -5.0f, 5.0f);
    const json& speed = Object(tile["speedTriggers"], "tile.speedTriggers", {"z", "speedMultiplierTarget"});
    s.speedTriggersZ = Float(speed["z"], "tile.speedTriggers.z", -5.0f, 5.0f);
    s.speedMultiplierTarget =
        Float(speed["speedMultiplierTarget"], "tile.speedTriggers.speedMultiplierTarget", 0.05f, 3.0f);
    s.laneDelimiterX = Floats<2>(Object(tile["laneDelimiters"], "tile.laneDelimiters", {"x"})["x"],
                                 "tile.laneDelimiters.x", -6.0f, 6.0f);

    const json& camera = Object(root["camera"], "camera", {"followX", "offset", "pitch", "fieldOfView"});
    s.followX = Bool(camera["followX"], "camera.followX");
    s.cameraOffset = Vec3(camera["offset"], "camera.offset", 100.0f);
    s.cameraPitch = Float(camera["pitch"], "camera.pitch", -89.0f, 89.0f);
    s.cameraFieldOfView = Float(camera["fieldOfView"], "camera.fieldOfView", 10.0f, 120.0f);

    s.look = LookFromJson(root["look"]);
    s.screens = ScreenSettings::FromJson(root["screens"], "screens");

    s.feedback = FeedbackPlacementData::FromJson(root["feedback"], "feedback");
    return s;
}

RunnerSettings RunnerSettings::Load(const std::string& file) {
    RunnerSettings settings = SettingsAssets::Load<RunnerSettings>(file);
    settings.screens.LoadLayouts(RunnerScreenBindings());
    return settings;
}

}  // namespace ck
