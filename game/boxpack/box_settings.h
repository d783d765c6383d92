// Every designer value of the box-packing scene, read from assets/data/box.json.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/curve.h"
#include "game/core/event_enums.h"
#include "game/feedback/feedback_placement_data.h"
#include "game/frame/screen_settings.h"

namespace ck {

// The shapes the item kinds are built in (their meshes and colliders are the scenery's).
enum class ItemKind { Sneaker, Boot, Sock, Mitten, Glove, Slipper, FlipFlop, Earring, HighHeel, Skate };

struct BoxItemSettings {
    std::string name;  // the template's name, and so its collectible id
    ItemKind kind = ItemKind::Sneaker;
    CollectibleType collectible = CollectibleType::None;
    bool randomize1stColor = true;
    bool randomize2ndColor = true;
    bool mirror2ndItem = true;
};

struct BoxPairSettings {
    int templateA = 0, templateB = 0;  // indices into items
    int color1 = -1, color2 = -1;      // palette indices; -1 for none
    bool randomColor1 = true, randomColor2 = true;
};

struct BoxParticleLook {
    std::vector<glm::vec4> colors;
    float rate = 40.0f, lifetime = 1.0f, size = 0.3f, endSize = 0.1f, speed = 6.0f, spread = 40.0f,
          gravity = 9.0f, radius = 0.5f;
};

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
    glm::vec4 highlight{1.0f, 0.9f, 0.4f, 0.5f};
    glm::vec4 ambientSky{0.75f, 0.8f, 0.9f, 1.0f};
    glm::vec4 ambientGround{0.5f, 0.45f, 0.4f, 1.0f};
    glm::vec3 sunColor{1.0f};
    float sunIntensity = 0.75f;
    glm::vec3 sunAngles{55.0f, -30.0f, 0.0f};
    float itemScale = 1.0f;
    BoxParticleLook stars, confetti, bonus;
};

class BoxSettings {
public:
    std::vector<BoxItemSettings> items;
    std::vector<glm::vec4> palette;
    std::vector<std::vector<BoxPairSettings>> levels;  // authored; an empty level is generated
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
    glm::vec2 tableCenter{0.0f, -3.0f};
    float wallHeight = 0.5f;

    // The box.
    glm::vec3 boxPosition{0.0f, 0.0f, -10.0f};
    glm::vec3 boxSize{4.2f, 1.6f, 3.2f};  // outside
    glm::vec3 triggerSize{3.6f, 1.0f, 2.6f};
    float boxAnimationDelay = 0.5f;
    int jackpotContainer = 1;
    int valuePair = 2;
    int valueGoldBar = 5;

    // The bonus bar.
    int barMin = 0;
    int barMax = 560;
    float decreasePerSecond = 2.0f;
    Curve stepAdjutment = Curve::Constant(10.0f);
    int bonusPctThreshold = 100;

    // The pointer.
    float smoothingSpeed = 10.0f;
    float dragPlaneHeight = 2.6f;
    glm::vec3 jumpTarget{0.0f, 3.5f, -10.0f};
    float jumpHeight = 8.0f;
    float jumpTime = 0.1f;

    // The camera.
    glm::vec3 cameraPosition{0.0f, 21.0f, 10.0f};
    float cameraPitch = 62.0f;
    float cameraFieldOfView = 52.0f;

    BoxLook look;
    FeedbackPlacementData feedback;
    ScreenSettings screens;

    // Every member is required; throws DataError naming the field. A scene whose generated levels could
    // find no item (none of kind None, which is always unlocked) or no colour is refused.
    static BoxSettings FromJson(const nlohmann::json& json);
    // Reads assets/data/<file>; one std::runtime_error line naming the file, the field and the expectation.
    static BoxSettings Load(const std::string& file = "box.json");
};

}  // namespace ck
