// Every designer value of the box-packing scene, read from assets/data/box.json.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/curve.h"
#include "game/boxpack/box.h"
#include "game/core/event_enums.h"
#include "game/core/fields.h"
#include "game/feedback/feedback_placement_data.h"
#include "game/frame/screen_settings.h"

namespace ck {

// The shapes the item kinds are built in (their meshes and colliders are the scenery's).
enum class ItemKind { Sneaker, Boot, Sock, Mitten, Glove, Slipper, FlipFlop, Earring, HighHeel, Skate };

// The kind's name in the data ("flipflop"); an out-of-range value gives an empty view.
constexpr std::string_view ToString(ItemKind kind) {
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // kind that lacks its name here.
    switch (kind) {
        case ItemKind::Sneaker: return "sneaker";
        case ItemKind::Boot: return "boot";
        case ItemKind::Sock: return "sock";
        case ItemKind::Mitten: return "mitten";
        case ItemKind::Glove: return "glove";
        case ItemKind::Slipper: return "slipper";
        case ItemKind::FlipFlop: return "flipflop";
        case ItemKind::Earring: return "earring";
        case ItemKind::HighHeel: return "highheel";
        case ItemKind::Skate: return "skate";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number. The view's
    // data() is then null, so don't hand it to code that expects a C string.
    return {};
}

// Authored pairs refer to an item by name and not by position, so the rows can be reordered
// without touching the levels, while renaming one means renaming it in each pair that uses it.
struct BoxItemSettings {
    std::string name;  // the template's name, and so its collectible id
    ItemKind kind = ItemKind::Sneaker;
    CollectibleType collectible = CollectibleType::None;
    bool randomize1stColor = true;
    bool randomize2ndColor = true;
    bool mirror2ndItem = true;

    // This table ties each JSON key to its member for both reading and writing. A member left out
    // of it stays at its default and is not written; a new entry makes the key required, so
    // existing data files must gain it too.
    static constexpr auto Fields() {
        using F = FieldMaker<BoxItemSettings>;
        using S = BoxItemSettings;
        return std::array{
            F::String<&S::name>("name", false, 64),  // and unique, without "(Clone)"
            F::Enum<&S::kind>("kind", "an item kind"),
            F::Enum<&S::collectible>("collectible"),
            F::Bool<&S::randomize1stColor>("randomize1stColor"),
            F::Bool<&S::randomize2ndColor>("randomize2ndColor"),
            F::Bool<&S::mirror2ndItem>("mirror2ndItem"),
        };
    }
};

// One authored pair of a level. Reading checks its own fields alone; whether the names and palette
// indices refer to something that exists is settled in FromJson, once items and palette are known.
struct BoxPairSettings {
    // Both may name the same item; FromJson asks only that each name exists.
    std::string templateA, templateB;  // names of entries of items
    // The data writes none as null, and -1 in the file is refused; the negative value exists only
    // in memory.
    int color1 = -1, color2 = -1;      // palette indices; -1 for none
    bool randomColor1 = true, randomColor2 = true;

    // How many colours a palette may hold, and so the largest index a pair may name.
    static constexpr int kMaxPalette = 64;

    // The colours go through F::Custom because null is a legal value for them, which a plain
    // integer with a range could not express. Everything else uses the ready-made field kinds.
    static constexpr auto Fields() {
        using F = FieldMaker<BoxPairSettings>;
        using S = BoxPairSettings;
        return std::array{
            F::String<&S::templateA>("templateA", false, 64),
            F::String<&S::templateB>("templateB", false, 64),
            F::Custom("color1", &ReadColor<&S::color1>, &WriteColor<&S::color1>),
            F::Bool<&S::randomColor1>("randomColor1"),
            F::Custom("color2", &ReadColor<&S::color2>, &WriteColor<&S::color2>),
            F::Bool<&S::randomColor2>("randomColor2"),
        };
    }

private:
    // A palette index, or null for none (-1).
    template <int BoxPairSettings::*M>
    static void ReadColor(void* pair, const nlohmann::json& value, const std::string& path);
    // Writes null for a negative index, so that what is saved can be read again.
    template <int BoxPairSettings::*M>
    static void WriteColor(const void* pair, nlohmann::json& out);
};

// One particle effect's look, used three times in BoxLook. A default-constructed one has no
// colours, while the data must give between 1 and 64.
struct BoxParticleLook {
    std::vector<glm::vec4> colors;
    // size and endSize have separate ranges and are not compared, so a particle may grow as well
    // as shrink. gravity is the only one here whose range reaches below zero.
    float rate = 40.0f, lifetime = 1.0f, size = 0.3f, endSize = 0.1f, speed = 6.0f, spread = 40.0f,
          gravity = 9.0f, radius = 0.5f;

    static constexpr auto Fields() {
        using F = FieldMaker<BoxParticleLook>;
        using S = BoxParticleLook;
        // The lower bound of 0.05 on lifetime keeps it from being zero, while rate, size and speed
        // may be zero.
        return std::array{
            F::HexColors<&S::colors>("colors", 1, 64),        F::Float<&S::rate>("rate", 0.0f, 2000.0f),
            F::Float<&S::lifetime>("lifetime", 0.05f, 10.0f), F::Float<&S::size>("size", 0.0f, 5.0f),
            F::Float<&S::endSize>("endSize", 0.0f, 5.0f),     F::Float<&S::speed>("speed", 0.0f, 50.0f),
            F::Float<&S::spread>("spread", 0.0f, 180.0f),     F::Float<&S::gravity>("gravity", -50.0f, 50.0f),
            F::Float<&S::radius>("radius", 0.0f, 10.0f),
        };
    }
};

// The initial values hold only for an object that was not read from data, since the file has to
// give every field. Colours are red, green, blue and alpha from 0 to 1.
struct BoxLook {
    glm::vec4 background{0.4f, 0.75f, 0.95f, 1.0f};
    glm::vec4 floor{0.9f, 0.7f, 0.5f, 1.0f};
    glm::vec4 tableTop{0.95f, 0.85f, 0.65f, 1.0f};
    glm::vec4 tableEdge{0.75f, 0.5f, 0.3f, 1.0f};
    glm::vec4 cardboard{0.8f, 0.6f, 0.38f, 1.0f};
    glm::vec4 cardboardDark{0.65f, 0.46f, 0.28f, 1.0f};
    glm::vec4 tape{0.93f, 0.85f, 0.6f, 1.0f};
    glm::vec4 chest{0.6f, 0.33f, 0.18f, 1.0f};
    glm::vec4 chestBand{1.0f, 0.8f, 0.25f, 1.0f};
    glm::vec4 safe{0.45f, 0.5f, 0.58f, 1.0f};
    glm::vec4 gold{1.0f, 0.78f, 0.2f, 1.0f};
    glm::vec4 emojiFace{1.0f, 0.82f, 0.2f, 1.0f};
    glm::vec4 emojiFeatures{0.35f, 0.2f, 0.1f, 1.0f};
    // The only colour here that starts out translucent, at an alpha of 0.5.
    glm::vec4 highlight{1.0f, 0.9f, 0.4f, 0.5f};
    glm::vec4 ambientSky{0.75f, 0.8f, 0.9f, 1.0f};
    glm::vec4 ambientGround{0.5f, 0.45f, 0.4f, 1.0f};
    // Three channels and no alpha, unlike the colours above; the single 1.0f fills all of them,
    // giving white. Brightness is the separate sunIntensity.
    glm::vec3 sunColor{1.0f};
    float sunIntensity = 0.75f;
    glm::vec3 sunAngles{55.0f, -30.0f, 0.0f};
    // The data range starts at 0.2, so an item can be neither flattened to nothing nor mirrored by
    // a negative scale.
    float itemScale = 1.0f;
    // Each is a nested record with the same fields and ranges, so a change to
    // BoxParticleLook::Fields() affects all three.
    BoxParticleLook stars, confetti, bonus;

    static constexpr auto Fields() {
        using F = FieldMaker<BoxLook>;
        using S = BoxLook;
        return std::array{
            F::HexColor<&S::background>("background"),
            F::HexColor<&S::floor>("floor"),
            F::HexColor<&S::tableTop>("tableTop"),
            F::HexColor<&S::tableEdge>("tableEdge"),
            F::HexColor<&S::cardboard>("cardboard"),
            F::HexColor<&S::cardboardDark>("cardboardDark"),
            F::HexColor<&S::tape>("tape"),
            F::HexColor<&S::chest>("chest"),
            F::HexColor<&S::chestBand>("chestBand"),
            F::HexColor<&S::safe>("safe"),
            F::HexColor<&S::gold>("gold"),
            F::HexColor<&S::emojiFace>("emojiFace"),
            F::HexColor<&S::emojiFeatures>("emojiFeatures"),
            F::HexColor<&S::highlight>("highlight"),
            F::HexColor<&S::ambientSky>("ambientSky"),
            F::HexColor<&S::ambientGround>("ambientGround"),
            F::HexColor<&S::sunColor>("sunColor"),
            F::Float<&S::sunIntensity>("sunIntensity", 0.0f, 4.0f),
            F::Floats<&S::sunAngles>("sunAngles", -360.0f, 360.0f),
            F::Float<&S::itemScale>("itemScale", 0.2f, 5.0f),
            F::Record<&S::stars>("stars"),
            F::Record<&S::confetti>("confetti"),
            F::Record<&S::bonus>("bonus"),
        };
    }
};

// A default-constructed object has no items and no palette, so get one from FromJson or Load
// before building a level. BoxScenery keeps a reference to it and not a copy, so it must outlive
// the scenery; BoxSession holds it as a member.
class BoxSettings {
public:
    // Between 1 and 64 rows with unique names; positions in here are what ItemIndex returns.
    std::vector<BoxItemSettings> items;
    // Pairs store positions in this list, so inserting or reordering colours repaints the authored
    // levels, unlike items, which are found by name.
    std::vector<glm::vec4> palette;
    // The outer list may be empty as well. An empty inner list holds its place, so the levels
    // after it keep their index.
    std::vector<std::vector<BoxPairSettings>> levels;  // authored; an empty level is generated
    // The value of each key must lie from 0 to 500, which FromJson checks.
    Curve pairCountPerGeneratedLevel = Curve::Constant(3.0f);
    float range = 5.0f;
    float goldSpawnDelay = 0.3f;

    // The item bodies.
    float itemMass = 5.0f;
    float itemFriction = 0.8f;
    float itemRollingFriction = 0.05f;
    float itemDrag = 0.05f;
    float itemAngularDrag = 0.3f;
    float itemSleepThreshold = 0.3f;

    // The table (top at y = 0, centred on tableCenter) and its low walls.
    glm::vec2 tableSize{13.0f, 21.0f};
    // The two components are x and z. With the default size the table spans x from -6.5 to 6.5 and
    // z from -13.5 to 7.5, which takes in the box position at z = -10.
    glm::vec2 tableCenter{0.0f, -3.0f};
    float wallHeight = 0.5f;

    // The box.
    glm::vec3 boxPosition{0.0f, 0.0f, -10.0f};
    glm::vec3 boxSize{4.2f, 1.6f, 3.2f};  // outside
    // Must stay strictly smaller than boxSize in x and z, with each edge above 0.1; the height is
    // free. The defaults leave 4.2 - 3.6 = 0.6 across in x and 3.2 - 2.6 = 0.6 in z.
    glm::vec3 triggerSize{3.6f, 1.0f, 2.6f};
    float boxAnimationDelay = 0.5f;
    // The enum is nested in Box and so cannot be declared ahead, which is why this header includes
    // box.h.
    Box::JackpotContainer jackpotContainer = Box::JackpotContainer::Chest;
    int valuePair = 2;
    int valueGoldBar = 5;

    // The bonus bar.
    int barMin = 0;
    // Also the width of the bar's track: ConfigureBonusBar copies it into the element's size, so
    // raising it makes the bar longer on screen as well as slower to fill.
    int barMax = 560;
    float decreasePerSecond = 2.0f;
    Curve stepAdjutment = Curve::Constant(10.0f);
    // FromJson compares this directly with barMin, so the check treats it as a fill on the bar's
    // own scale.
    int bonusPctThreshold = 100;

    // The pointer.
    float smoothingSpeed = 10.0f;
    // The default is above both the box's height of 1.6 and the walls' 0.5. Nothing ties these
    // values together, so look at this one again when making either taller.
    float dragPlaneHeight = 2.6f;
    // By default this shares x = 0 and z = -10 with boxPosition and lies higher. It is a value of
    // its own, so moving the box does not move it.
    glm::vec3 jumpTarget{0.0f, 3.5f, -10.0f};
    float jumpHeight = 8.0f;
    // The data range starts at 0.02, so the duration is never zero.
    float jumpTime = 0.1f;

    // The camera.
    glm::vec3 cameraPosition{0.0f, 21.0f, 10.0f};
    float cameraPitch = 62.0f;
    // The range of 10 to 120 keeps clear of 0 and 180 degrees, where a perspective projection
    // breaks down.
    float cameraFieldOfView = 52.0f;

    BoxLook look;
    FeedbackPlacementData feedback;
    // Its layouts are filled in by Load, so an object taken straight from FromJson has not had
    // LoadLayouts called on it.
    ScreenSettings screens;

    // Dotted names are nested objects in the file: "box.size" is found at /box/size, though the
    // members here are flat. A range given to F::Floats holds for every component alike, so limits
    // between fields, or tighter than the range, belong in FromJson.
    static constexpr auto Fields() {
        using F = FieldMaker<BoxSettings>;
        using S = BoxSettings;
        // Items and palette come before the levels that name them.
        return std::array{
            F::Rows<&S::items>("items", "item templates", 1, 64),
            F::HexColors<&S::palette>("palette", 1, BoxPairSettings::kMaxPalette),
            F::Custom("levels", &ReadLevels, &WriteLevels),
            F::Curve<&S::pairCountPerGeneratedLevel>("pairCountPerGeneratedLevel"),

            F::Float<&S::range>("spawner.range", 0.0f, 50.0f),
            F::Float<&S::goldSpawnDelay>("spawner.goldSpawnDelay", 0.0f, 10.0f),

            F::Float<&S::itemMass>("itemBody.mass", 0.01f, 1000.0f),
            F::Float<&S::itemFriction>("itemBody.friction", 0.0f, 5.0f),
            F::Float<&S::itemRollingFriction>("itemBody.rollingFriction", 0.0f, 5.0f),
            F::Float<&S::itemDrag>("itemBody.drag", 0.0f, 20.0f),
            F::Float<&S::itemAngularDrag>("itemBody.angularDrag", 0.0f, 20.0f),
            F::Float<&S::itemSleepThreshold>("itemBody.sleepThreshold", 0.0f, 5.0f),

            F::Floats<&S::tableSize>("table.size", 4.0f, 200.0f),
            F::Floats<&S::tableCenter>("table.center", -100.0f, 100.0f),
            F::Float<&S::wallHeight>("table.wallHeight", 0.1f, 10.0f),

            F::Floats<&S::boxPosition>("box.position", -100.0f, 100.0f),
            F::Floats<&S::boxSize>("box.size", -50.0f, 50.0f),             // each edge above 0.5
            F::Floats<&S::triggerSize>("box.triggerSize", -50.0f, 50.0f),  // within box.size across
            F::Float<&S::boxAnimationDelay>("box.boxAnimationDelay", 0.0f, 10.0f),
            F::Enum<&S::jackpotContainer>("box.jackpotContainer"),
            F::Int<&S::valuePair>("box.valuePair", 0, 100000),
            F::Int<&S::valueGoldBar>("box.valueGoldBar", 0, 100000),

            F::Int<&S::barMin>("bonusBar.min", 0, 1000),
            F::Int<&S::barMax>("bonusBar.max", 1, 2000),
            F::Float<&S::decreasePerSecond>("bonusBar.decreasePerSecond", 0.0f, 1000.0f),
            F::Curve<&S::stepAdjutment>("bonusBar.stepAdjutment"),
            F::Int<&S::bonusPctThreshold>("bonusBar.bonusPctThreshold", 1, 100000),  // above min

            F::Float<&S::smoothingSpeed>("drag.smoothingSpeed", 0.1f, 1000.0f),
            F::Float<&S::dragPlaneHeight>("drag.planeHeight", 0.5f, 50.0f),

            F::Floats<&S::jumpTarget>("jump.target", -100.0f, 100.0f),
            F::Float<&S::jumpHeight>("jump.height", 0.0f, 50.0f),
            F::Float<&S::jumpTime>("jump.jumpTime", 0.02f, 10.0f),

            F::Floats<&S::cameraPosition>("camera.position", -200.0f, 200.0f),
            F::Float<&S::cameraPitch>("camera.pitch", 0.0f, 90.0f),
            F::Float<&S::cameraFieldOfView>("camera.fieldOfView", 10.0f, 120.0f),

            F::Record<&S::look>("look"),
            F::Record<&S::feedback>("feedback"),
            F::Record<&S::screens>("screens"),
        };
    }

    // The index in items of the item of that name, or -1.
    int ItemIndex(std::string_view name) const;

    // Every member is required; throws DataError naming the field. A scene whose generated levels could
    // find no item (none of kind None, which is always unlocked) or no colour is refused.
    static BoxSettings FromJson(const nlohmann::json& json);
    // Reads assets/data/<file>; one std::runtime_error line naming the file, the field and the expectation.
    static BoxSettings Load(const std::string& file = "box.json");

private:
    // Authored levels: an array of arrays of pairs.
    static void ReadLevels(void* settings, const nlohmann::json& value, const std::string& path);
    // Takes untyped pointers to fit F::Custom, like ReadLevels, so the object passed must be a
    // BoxSettings. The two must agree on the format, or saved levels will not load again.
    static void WriteLevels(const void* settings, nlohmann::json& out);
};

}  // namespace ck
