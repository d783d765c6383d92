// Reading and checking the box scene's data.
#include "game/boxpack/box_settings.h"
#include "game/boxpack/box_screens.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "game/core/json_fields.h"
#include "game/core/settings_assets.h"

namespace ck {
namespace {

using json_fields::Bool;
using json_fields::Float;
using json_fields::Int;
using json_fields::Object;
using json_fields::String;
using json_fields::Vec2;
using json_fields::Vec3;
using nlohmann::json;
constexpr auto Color = json_fields::HexColor;

constexpr std::array<std::pair<std::string_view, ItemKind>, 10> kKinds{{
    {"sneaker", ItemKind::Sneaker},
    {"boot", ItemKind::Boot},
    {"sock", ItemKind::Sock},
    {"mitten", ItemKind::Mitten},
    {"glove", ItemKind::Glove},
    {"slipper", ItemKind::Slipper},
    {"flipflop", ItemKind::FlipFlop},
    {"earring", ItemKind::Earring},
    {"highheel", ItemKind::HighHeel},
    {"skate", ItemKind::Skate},
}};

std::string KindNames() {
    std::string names;
    for (const auto& [name, kind] : kKinds)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

ItemKind Kind(const json& j, const std::string& field) {
    const std::string name = String(j, field);
    for (const auto& [n, kind] : kKinds)
        if (n == name) return kind;
    throw DataError(field, "one of " + KindNames() + ", got " + j.dump());
}

CollectibleType Collectible(const json& j, const std::string& field) {
    const std::string name = String(j, field);
    for (CollectibleType t :
         {CollectibleType::None, CollectibleType::RewardProgress, CollectibleType::Currency})
        if (ToString(t) == name) return t;
    throw DataError(field, "None, RewardProgress or Currency, got " + j.dump());
}

std::vector<glm::vec4> Colors(const json& j, const std::string& field, std::size_t least) {
    if (!j.is_array() || j.size() < least || j.size() > 64)
        throw DataError(field, "an array of " + std::to_string(least) + " to 64 colours, got " + j.dump());
    std::vector<glm::vec4> out;
    for (std::size_t i = 0; i < j.size(); ++i)
        out.push_back(Color(j[i], field + "[" + std::to_string(i) + "]"));
    return out;
}

BoxParticleLook Particles(const json& j, const std::string& f) {
    Object(j, f, {"colors", "rate", "lifetime", "size", "endSize", "speed", "spread", "gravity", "radius"});
    BoxParticleLook p;
    p.colors = Colors(j["colors"], f + ".colors", 1);
    p.rate = Float(j["rate"], f + ".rate", 0.0f, 2000.0f);
    p.lifetime = Float(j["lifetime"], f + ".lifetime", 0.05f, 10.0f);
    p.size = Float(j["size"], f + ".size", 0.0f, 5.0f);
    p.endSize = Float(j["endSize"], f + ".endSize", 0.0f, 5.0f);
    p.speed = Float(j["speed"], f + ".speed", 0.0f, 50.0f);
    p.spread = Float(j["spread"], f + ".spread", 0.0f, 180.0f);
    p.gravity = Float(j["gravity"], f + ".gravity", -50.0f, 50.0f);
    p.radius = Float(j["radius"], f + ".radius", 0.0f, 10.0f);
    return p;
}

BoxLook Look(const json& j) {
    Object(j, "look",
           {"background",    "floor",     "tableTop",   "tableEdge",     "cardboard", "cardboardDark",
            "tape",          "chest",     "chestBand",  "safe",          "gold",      "emojiFace",
            "emojiFeatures", "highlight", "ambientSky", "ambientGround", "sunColor",  "sunIntensity",
            "sunAngles",     "itemScale", "stars",      "confetti",      "bonus"});
    BoxLook l;
    l.background = Color(j["background"], "look.background");
    l.floor = Color(j["floor"], "look.floor");
    l.tableTop = Color(j["tableTop"], "look.tableTop");
    l.tableEdge = Color(j["tableEdge"], "look.tableEdge");
    l.cardboard = Color(j["cardboard"], "look.cardboard");
    l.cardboardDark = Color(j["cardboardDark"], "look.cardboardDark");
    l.tape = Color(j["tape"], "look.tape");
    l.chest = Color(j["chest"], "look.chest");
    l.chestBand = Color(j["chestBand"], "look.chestBand");
    l.safe = Color(j["safe"], "look.safe");
    l.gold = Color(j["gold"], "look.gold");
    l.emojiFace = Color(j["emojiFace"], "look.emojiFace");
    l.emojiFeatures = Color(j["emojiFeatures"], "look.emojiFeatures");
    l.highlight = Color(j["highlight"], "look.highlight");
    l.ambientSky = Color(j["ambientSky"], "look.ambientSky");
    l.ambientGround = Color(j["ambientGround"], "look.ambientGround");
    l.sunColor = glm::vec3(Color(j["sunColor"], "look.sunColor"));
    l.sunIntensity = Float(j["sunIntensity"], "look.sunIntensity", 0.0f, 4.0f);
    l.sunAngles = Vec3(j["sunAngles"], "look.sunAngles", 360.0f);
    l.itemScale = Float(j["itemScale"], "look.itemScale", 0.2f, 5.0f);
    l.stars = Particles(j["stars"], "look.stars");
    l.confetti = Particles(j["confetti"], "look.confetti");
    l.bonus = Particles(j["bonus"], "look.bonus");
    return l;
}

int ItemIndex(const json& j, const std::string& field, const std::vector<BoxItemSettings>& items) {
    const std::string name = String(j, field);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    throw DataError(field, "the name of an entry of items, got " + j.dump());
}

int PaletteIndex(const json& j, const std::string& field, std::size_t size) {
    if (j.is_null()) return -1;
    return Int(j, field + " (a palette index or null)", 0, static_cast<int>(size) - 1);
}

}  // namespace

BoxSettings BoxSettings::FromJson(const json& root) {
    Object(root, "",
           {"items", "palette", "levels", "pairCountPerGeneratedLevel", "spawner", "itemBody", "table", "box",
            "bonusBar", "drag", "jump", "camera", "look", "feedback", "screens"});
    BoxSettings s;

    const json& items = root["items"];
    if (!items.is_array() || items.empty() || items.size() > 64)
        throw DataError("items", "an array of 1 to 64 item templates, got " + items.dump());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string f = "items[" + std::to_string(i) + "]";
        const json& j = Object(
            items[i], f,
            {"name", "kind", "collectible", "randomize1stColor", "randomize2ndColor", "mirror2ndItem"});
        BoxItemSettings item;
        item.name = String(j["name"], f + ".name", false, 64);
        if (item.name.find("(Clone)") != std::string::npos)
            throw DataError(f + ".name", "a name without \"(Clone)\", got " + j["name"].dump());
        for (const BoxItemSettings& other : s.items)
            if (other.name == item.name)
                throw DataError(f + ".name", "a name no other item has, got " + j["name"].dump());
        item.kind = Kind(j["kind"], f + ".kind");
        item.collectible = Collectible(j["collectible"], f + ".collectible");
        item.randomize1stColor = Bool(j["randomize1stColor"], f + ".randomize1stColor");
        item.randomize2ndColor = Bool(j["randomize2ndColor"], f + ".randomize2ndColor");
        item.mirror2ndItem = Bool(j["mirror2ndItem"], f + ".mirror2ndItem");
        s.items.push_back(item);
    }
    if (std::none_of(s.items.begin(), s.items.end(),
                     [](const BoxItemSettings& i) { return i.collectible == CollectibleType::None; }))
        throw DataError("items",
                        "at least one item of collectible None (always unlocked), so that a "
                        "generated level can always be filled; every item is locked at first");

    s.palette = Colors(root["palette"], "palette", 1);

    const json& levels = root["levels"];
    if (!levels.is_array() || levels.size() > 1000)
        throw DataError("levels",
                        "an array of authored levels (each an array of pairs), got " + levels.dump());
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const std::string lf = "levels[" + std::to_string(l) + "]";
        if (!levels[l].is_array() || levels[l].size() > 500)
            throw DataError(
                lf, "an array of at most 500 pairs (empty: a generated level), got " + levels[l].dump());
        std::vector<BoxPairSettings> level;
        for (std::size_t p = 0; p < levels[l].size(); ++p) {
            const std::string f = lf + "[" + std::to_string(p) + "]";
            const json& j =
                Object(levels[l][p], f,
                       {"templateA", "templateB", "color1", "randomColor1", "color2", "randomColor2"});
            BoxPairSettings pair;
            pair.templateA = ItemIndex(j["templateA"], f + ".templateA", s.items);
            pair.templateB = ItemIndex(j["templateB"], f + ".templateB", s.items);
            pair.color1 = PaletteIndex(j["color1"], f + ".color1", s.palette.size());
            pair.randomColor1 = Bool(j["randomColor1"], f + ".randomColor1");
            pair.color2 = PaletteIndex(j["color2"], f + ".color2", s.palette.size());
            pair.randomColor2 = Bool(j["randomColor2"], f + ".randomColor2");
            level.push_back(pair);
        }
        s.levels.push_back(std::move(level));
    }

    s.pairCountPerGeneratedLevel =
        Curve::FromJson(root["pairCountPerGeneratedLevel"], "pairCountPerGeneratedLevel");
    for (const auto& key : s.pairCountPerGeneratedLevel.Keys())
        if (key.value < 0.0f || key.value > 500.0f)
            throw DataError("pairCountPerGeneratedLevel", "pair counts from 0 to 500");

    const json& sp = Object(root["spawner"], "spawner", {"range", "goldSpawnDelay"});
    s.range = Float(sp["range"], "spawner.range", 0.0f, 50.0f);
    s.goldSpawnDelay = Float(sp["goldSpawnDelay"], "spawner.goldSpawnDelay", 0.0f, 10.0f);

    const json& b = Object(root["itemBody"], "itemBody",
                           {"mass", "friction", "rollingFriction", "drag", "angularDrag", "sleepThreshold"});
    s.itemMass = Float(b["mass"], "itemBody.mass", 0.01f, 1000.0f);
    s.itemFriction = Float(b["friction"], "itemBody.friction", 0.0f, 5.0f);
    s.itemRollingFriction = Float(b["rollingFriction"], "itemBody.rollingFriction", 0.0f, 5.0f);
    s.itemDrag = Float(b["drag"], "itemBody.drag", 0.0f, 20.0f);
    s.itemAngularDrag = Float(b["angularDrag"], "itemBody.angularDrag", 0.0f, 20.0f);
    s.itemSleepThreshold = Float(b["sleepThreshold"], "itemBody.sleepThreshold", 0.0f, 5.0f);

    const json& t = Object(root["table"], "table", {"size", "center", "wallHeight"});
    s.tableSize = Vec2(t["size"], "table.size", 4.0f, 200.0f);
    s.tableCenter = Vec2(t["center"], "table.center", -100.0f, 100.0f);
    s.wallHeight = Float(t["wallHeight"], "table.wallHeight", 0.1f, 10.0f);

    const json& bx = Object(root["box"], "box",
                            {"position", "size", "triggerSize", "boxAnimationDelay", "jackpotContainer",
                             "valuePair", "valueGoldBar"});
    s.boxPosition = Vec3(bx["position"], "box.position", 100.0f);
    s.boxSize = Vec3(bx["size"], "box.size", 50.0f);
    s.triggerSize = Vec3(bx["triggerSize"], "box.triggerSize", 50.0f);
    if (glm::any(glm::lessThanEqual(s.boxSize, glm::vec3(0.5f))))
        throw DataError("box.size", "each edge above 0.5, got " + bx["size"].dump());
    // The trigger may rise above the walls (an item landing on a tall one is still in the box), never
    // past them sideways.
    if (glm::any(glm::lessThanEqual(s.triggerSize, glm::vec3(0.1f))) || s.triggerSize.x >= s.boxSize.x ||
        s.triggerSize.z >= s.boxSize.z)
        throw DataError("box.triggerSize",
                        "a volume within box.size across, got " + bx["triggerSize"].dump());
    s.boxAnimationDelay = Float(bx["boxAnimationDelay"], "box.boxAnimationDelay", 0.0f, 10.0f);
    const std::string container = String(bx["jackpotContainer"], "box.jackpotContainer");
    if (container == "Box")
        s.jackpotContainer = 0;
    else if (container == "Chest")
        s.jackpotContainer = 1;
    else if (container == "Safe")
        s.jackpotContainer = 2;
    else
        throw DataError("box.jackpotContainer", "Box, Chest or Safe, got " + bx["jackpotContainer"].dump());
    s.valuePair = Int(bx["valuePair"], "box.valuePair", 0, 100000);
    s.valueGoldBar = Int(bx["valueGoldBar"], "box.valueGoldBar", 0, 100000);

    const json& bar = Object(root["bonusBar"], "bonusBar",
                             {"min", "max", "decreasePerSecond", "stepAdjutment", "bonusPctThreshold"});
    s.barMin = Int(bar["min"], "bonusBar.min", 0, 1000);
    s.barMax = Int(bar["max"], "bonusBar.max", 1, 2000);
    s.decreasePerSecond = Float(bar["decreasePerSecond"], "bonusBar.decreasePerSecond", 0.0f, 1000.0f);
    s.stepAdjutment = Curve::FromJson(bar["stepAdjutment"], "bonusBar.stepAdjutment");
    s.bonusPctThreshold = Int(bar["bonusPctThreshold"], "bonusBar.bonusPctThreshold", 1, 100000);
    if (s.bonusPctThreshold <= s.barMin)
        throw DataError("bonusBar.bonusPctThreshold",
                        "a fill above bonusBar.min, got " + bar["bonusPctThreshold"].dump());

    const json& d = Object(root["drag"], "drag", {"smoothingSpeed", "planeHeight"});
    s.smoothingSpeed = Float(d["smoothingSpeed"], "drag.smoothingSpeed", 0.1f, 1000.0f);
    s.dragPlaneHeight = Float(d["planeHeight"], "drag.planeHeight", 0.5f, 50.0f);

    const json& jm = Object(root["jump"], "jump", {"target", "height", "jumpTime"});
    s.jumpTarget = Vec3(jm["target"], "jump.target", 100.0f);
    s.jumpHeight = Float(jm["height"], "jump.height", 0.0f, 50.0f);
    s.jumpTime = Float(jm["jumpTime"], "jump.jumpTime", 0.02f, 10.0f);

    const json& c = Object(root["camera"], "camera", {"position", "pitch", "fieldOfView"});
    s.cameraPosition = Vec3(c["position"], "camera.position", 200.0f);
    s.cameraPitch = Float(c["pitch"], "camera.pitch", 0.0f, 90.0f);
    s.cameraFieldOfView = Float(c["fieldOfView"], "camera.fieldOfView", 10.0f, 120.0f);

    s.look = Look(root["look"]);
    s.feedback = FeedbackPlacementData::FromJson(root["feedback"], "feedback");
    s.screens = ScreenSettings::FromJson(root["screens"], "screens");
    return s;
}

BoxSettings BoxSettings::Load(const std::string& file) {
    BoxSettings settings = SettingsAssets::Load<BoxSettings>(file);
    settings.screens.LoadLayouts(BoxScreenBindings());
    return settings;
}

}  // namespace ck
