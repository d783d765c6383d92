// Assembling the box scene.
#include "game/boxpack/box_scene.h"

#include <cassert>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/anim.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/boxpack/box.h"
#include "game/boxpack/box_pose.h"
#include "game/boxpack/box_scenery.h"
#include "game/boxpack/drag.h"
#include "game/boxpack/drag_marker.h"
#include "game/boxpack/draggable.h"
#include "game/boxpack/emoji.h"
#include "game/boxpack/game_controller.h"
#include "game/boxpack/homing_jumper.h"
#include "game/boxpack/item.h"
#include "game/boxpack/item_collection.h"
#include "game/boxpack/item_spawner.h"
#include "game/boxpack/table_keeper.h"
#include "game/core/settings_assets.h"
#include "game/feedback/feedback_event_manager.h"
#include "game/feedback/vibrations_manager.h"
#include "game/frame/session_scene.h"
#include "game/meta/collectible.h"
#include "game/rendering/camera_width_fit.h"

namespace ck {
namespace {

using Scenery = std::shared_ptr<const BoxScenery>;

// Creates the object in the parent's own scene and places it in the parent's space, so the box's
// parts keep their offsets wherever the root stands. The layer is set on the new object alone.
GameObject& Child(GameObject& parent, const std::string& name, glm::vec3 localPosition, int layer = 0) {
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(localPosition);
    go.SetLayer(layer);
    return go;
}

// The recipe of one item kind: body, model, colliders, gold bar and the components of a template.
Prefab ItemPrefab(const BoxSettings& s, const BoxItemSettings& item, Scenery scenery) {
    // Settings and item are captured by value and the scenery by shared pointer, so the recipe can
    // still run after BuildBoxScene has returned: the meshes it dresses items with live as long as
    // the recipe does.
    return Prefab(item.name, [s, item, scenery](GameObject& root) {
        root.SetLayer(BoxLayers::Items);
        auto& body = root.AddComponent<Rigidbody>();
        body.SetMass(s.itemMass);
        body.SetFriction(s.itemFriction);
        body.SetRollingFriction(s.itemRollingFriction);
        body.SetDrag(s.itemDrag);
        body.SetAngularDrag(s.itemAngularDrag);
        body.SetSleepThreshold(s.itemSleepThreshold);
        // Builds the model, the colliders and the hidden gold bar under the root, on the same
        // layer as the root, and hands back the bar.
        GameObject& bar = scenery->DressItem(root, item.kind, BoxLayers::Items);
        auto& component = root.AddComponent<Item>();
        component.randomize1stColor = item.randomize1stColor;
        component.randomize2ndColor = item.randomize2ndColor;
        component.mirror2ndItem = item.mirror2ndItem;
        component.goldBar = &bar;
        // DressItem puts GoldMesh directly under the bar as its one child (the shine hangs under
        // the mesh), so front() finds it. A child added to the bar ahead of it would be taken
        // instead.
        component.goldMesh = &bar.GetTransform().Children().front()->GetGameObject();
        root.AddComponent<Collectible>().type = item.collectible;
        auto& jumper = root.AddComponent<HomingJumper>();
        jumper.target = s.jumpTarget;
        jumper.height = s.jumpHeight;
        jumper.jumpTime = s.jumpTime;
        auto& draggable = root.AddComponent<Draggable>();
        // These layers pair with SetBoxLayerCollisions and the pick mask: on Held an item collides
        // with nothing, on Items it collides again and can be picked.
        draggable.heldLayer = BoxLayers::Held;
        draggable.restLayer = BoxLayers::Items;
    });
}

Prefab MarkerPrefab() {
    return Prefab("DragMarker", [](GameObject& root) { root.AddComponent<DragMarker>(); });
}

// Each call makes a new material, so tinting one palette entry leaves the others alone.
std::shared_ptr<Material> PaletteMaterial(glm::vec4 color) {
    auto m = Material::Lit(glm::vec4(1.0f));
    m->SetColor(Material::BaseColorId(), color);
    return m;
}

// Puts one emoji at each side of the box and a smaller one above its back edge, then registers
// them with the box. The faces arrive inactive from EmojiFace.
void BuildEmojis(GameObject& boxRoot, const BoxSettings& s, const BoxScenery& scenery, Box& box) {
    // Faces look along +y, so a camera pitched 90 degrees needs no tilt; at a pitch of 60 they
    // lean 30 degrees towards +z, where the camera stands.
    const float tilt = 90.0f - s.cameraPitch;  // facing the camera
    const glm::vec3 size = s.boxSize;
    struct Spot {
        glm::vec3 at;
        float scale;
        bool alwaysHappy;
    };
    const Spot spots[] = {{{-size.x / 2 - 1.1f, 1.6f, 0.6f}, 1.15f, false},
                          {{size.x / 2 + 1.1f, 1.6f, 0.6f}, 1.15f, false},
                          {{0.0f, size.y + 1.6f, -size.z / 2 - 0.4f}, 0.9f, true}};
    int index = 0;
    for (const Spot& spot : spots) {
        GameObject& go = Child(boxRoot, "Emoji" + std::to_string(index++), spot.at);
        go.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(1, 0, 0)));
        go.GetTransform().SetLocalScale(glm::vec3(spot.scale));
        auto& emoji = go.AddComponent<Emoji>();
        emoji.alwaysHappy = spot.alwaysHappy;
        // The counts follow the variants EmojiFace draws: two neutral, three good, two bad. A
        // higher variant would repeat the last drawing of its mood.
        for (int v = 0; v < 2; ++v)
            emoji.emojiNeutral.emplace_back(&scenery.EmojiFace(go, 0, v));
        for (int v = 0; v < 3; ++v)
            emoji.emojiGood.emplace_back(&scenery.EmojiFace(go, 1, v));
        for (int v = 0; v < 2; ++v)
            emoji.emojiBad.emplace_back(&scenery.EmojiFace(go, 2, v));
        box.emojis.emplace_back(&emoji);
    }
}

}  // namespace

void SetBoxLayerCollisions() {
    // Piles of items: no stretched bounds, so islands stay small and fall asleep.
    Physics::SetBoundsPrediction(0.0f);
    // Covers the 32 bits of a layer mask. Held is cut off from each layer, itself included; pairs
    // such as Items with Table are left as they were.
    for (int layer = 0; layer < 32; ++layer) {
        Physics::IgnoreLayerCollision(BoxLayers::Held, layer);
        if (layer != BoxLayers::Items) Physics::IgnoreLayerCollision(BoxLayers::Trigger, layer);
    }
}

// The order of the steps matters: the spawner needs the box, and the levels need the finished
// template list and palette, because they refer to both by index.
void BuildBoxScene(Scene& scene, const BoxSettings& s) {
    BuildSessionScene(scene);
    SetBoxLayerCollisions();
    auto scenery = std::make_shared<const BoxScenery>(s);

    GameObject& feedback = scene.CreateGameObject("FeedbackManager");
    feedback.AddComponent<AudioSource>();
    feedback.AddComponent<FeedbackEventManager>().feedbackPlacementData =
        std::make_shared<const FeedbackPlacementData>(s.feedback);
    scene.CreateGameObject("VibrationsManager").AddComponent<VibrationsManager>();

    GameObject& world = scene.CreateGameObject("World");
    scenery->BuildWorld(world);
    GameObject& table = scene.CreateGameObject("Table");
    scenery->BuildTable(table, BoxLayers::Table);

    // The box: its controller of animations on the root, the solid shell, the model, the trigger.
    GameObject& boxRoot = scene.CreateGameObject("BoxRoot");
    boxRoot.GetTransform().SetPosition(s.boxPosition);
    auto& animator = boxRoot.AddComponent<Animator>();
    // Both states last as long as the packSeconds given to BoxPose below: with a delay of 1.0, 1.0
    // + 0.6 equals 0.2 + 1.0 + 0.4. Change the three together.
    animator.SetStateLength("BoxPack", s.boxAnimationDelay + 0.6f);
    animator.SetStateLength("BoxPackFinal", s.boxAnimationDelay + 0.6f);
    GameObject& model = Child(boxRoot, "Model", glm::vec3(0.0f));
    scenery->BuildBox(boxRoot, BoxLayers::Table);
    // BuildBox hangs the looks on the root. Moving them under Model lets them be posed there while
    // the solid shell stays still; false keeps their local placement. The names must match those
    // in BuildBox, as the result of Find is used unchecked.
    for (const char* look : {"Cardboard", "Chest", "Safe"})
        boxRoot.GetTransform().Find(look)->SetParent(&model.GetTransform(), false);
    auto& pose = model.AddComponent<BoxPose>();
    pose.cardboard = &model.GetTransform().Find("Cardboard")->GetGameObject();
    pose.chest = &model.GetTransform().Find("Chest")->GetGameObject();
    pose.safe = &model.GetTransform().Find("Safe")->GetGameObject();
    // Collects the hinges, not the boards below them: a hinge sits on the box's edge, so turning
    // it swings its flap about that edge.
    for (Transform* hinge : pose.cardboard.Get()->GetTransform().Find("Flaps")->Children())
        pose.flaps.emplace_back(&hinge->GetGameObject());
    pose.packSeconds = 0.2f + s.boxAnimationDelay + 0.4f;

    // 0.12 is the thickness of the shell's floor, so the trigger rests on it: a trigger 1.0 high
    // is centred at 0.62 and spans 0.12 to 1.12.
    GameObject& triggerObject =
        Child(boxRoot, "BoxTrigger", {0.0f, 0.12f + s.triggerSize.y / 2, 0.0f}, BoxLayers::Trigger);
    auto& trigger = triggerObject.AddComponent<BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize(s.triggerSize);
    // The component sits on the trigger's object, one level below the root; StartBoxGame relies on
    // this when it goes through the parent.
    auto& box = triggerObject.AddComponent<Box>();
    box.boxAnimationDelay = s.boxAnimationDelay;
    box.jackpotContainer = s.jackpotContainer;
    box.valuePair = s.valuePair;
    box.valueGoldBar = s.valueGoldBar;

    GameObject& stars = Child(boxRoot, "ParticleStars", {0.0f, s.boxSize.y, 0.0f});
    box.particleStars = &stars.AddComponent<ParticleEffect>();
    scenery->DressParticles(*box.particleStars.Get(), s.look.stars, PrimitiveType::Box);
    GameObject& confetti = Child(boxRoot, "ParticleConfetti", {0.0f, s.boxSize.y + 0.5f, 0.0f});
    box.particleConfetti = &confetti.AddComponent<ParticleEffect>();
    scenery->DressParticles(*box.particleConfetti.Get(), s.look.confetti, PrimitiveType::Box);
    BuildEmojis(boxRoot, s, *scenery, box);

    GameObject& highlight = Child(boxRoot, "BonusHighlight", glm::vec3(0.0f));
    scenery->DressHighlight(highlight);
    GameObject& bonusBurst = Child(highlight, "BonusParticles", {0.0f, s.boxSize.y, 0.0f});
    scenery->DressParticles(bonusBurst.AddComponent<ParticleEffect>(), s.look.bonus, PrimitiveType::Sphere);
    // Hides the glow together with the burst beneath it. StartBoxGame later finds this object by
    // its name and gives it to the controller.
    highlight.SetActive(false);

    // The item templates, inactive; every level copies them.
    GameObject& templates = scene.CreateGameObject("ItemTemplates");
    // Switched off before the templates are created under it, so they are never active in the
    // scene themselves.
    templates.SetActive(false);
    GameObject& spawnerObject = scene.CreateGameObject("ItemSpawner");
    auto& spawner = spawnerObject.AddComponent<ItemSpawner>();
    spawner.box = &box;
    spawner.range = s.range;
    spawner.goldSpawnDelay = s.goldSpawnDelay;
    spawner.pairCountPerGeneratedLevel = s.pairCountPerGeneratedLevel;
    // Keeps the order of the settings, since a level's pair names its colours by index into this
    // list.
    for (glm::vec4 color : s.palette)
        spawner.colorMatPalette.push_back(PaletteMaterial(color));
    auto collection = std::make_shared<ItemCollection>();
    // The list must follow the order of s.items without gaps, because the levels below use
    // s.ItemIndex as an index into itemList.
    for (const BoxItemSettings& item : s.items) {
        Prefab recipe = ItemPrefab(s, item, scenery);
        GameObject& t = recipe.Instantiate(scene, &templates.GetTransform());
        t.SetName(item.name);
        Item* component = t.GetComponent<Item>();
        component->recipe = recipe;
        spawner.itemList.emplace_back(component);
        collection->Templates.emplace_back(component);
    }
    SettingsAssets::Add("ItemCollection", collection);
    spawnerObject.AddComponent<TableKeeper>().returnPoint = {0.0f, 3.0f, 1.0f};
    for (const auto& level : s.levels) {
        if (level.empty()) {
            // An empty level still takes a slot, so the levels after it keep their numbers.
            spawner.levelSetup.push_back(nullptr);
            continue;
        }
        auto setup = std::make_shared<LevelSetup>();
        for (const BoxPairSettings& pair : level) {
            ItemSetup item;
            // The reader has checked that both name items.
            assert(s.ItemIndex(pair.templateA) >= 0 && s.ItemIndex(pair.templateB) >= 0);
            item.templateA = spawner.itemList[static_cast<std::size_t>(s.ItemIndex(pair.templateA))];
            item.templateB = spawner.itemList[static_cast<std::size_t>(s.ItemIndex(pair.templateB))];
            // A negative index leaves the colour unset; 0 takes the first palette material. Other
            // values must be below the palette's size.
            if (pair.color1 >= 0)
                item.color1 = spawner.colorMatPalette[static_cast<std::size_t>(pair.color1)];
            if (pair.color2 >= 0)
                item.color2 = spawner.colorMatPalette[static_cast<std::size_t>(pair.color2)];
            item.randomColor1 = pair.randomColor1;
            item.randomColor2 = pair.randomColor2;
            setup->itemSetups.push_back(item);
        }
        spawner.levelSetup.push_back(std::move(setup));
    }

    // The camera over the table, with the pointer's drag on it.
    GameObject& plane = scene.CreateGameObject("DragPlane");
    // The plane is a bare transform that carries the drag height; it has no collider, so physics
    // does not meet it.
    plane.GetTransform().SetPosition({0.0f, s.dragPlaneHeight, 0.0f});
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition(s.cameraPosition);
    // Facing the box (towards -z), looking down.
    cameraObject.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) *
                                            glm::angleAxis(glm::radians(s.cameraPitch), glm::vec3(1, 0, 0)));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(s.cameraFieldOfView);
    camera.SetBackgroundColor(s.look.background);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(200.0f);
    cameraObject.AddComponent<CameraWidthFit>();
    auto& drag = cameraObject.AddComponent<Drag>();
    drag.dragPlane = &plane;
    drag.smoothingSpeed = s.smoothingSpeed;
    drag.dragMarkerTemplate = MarkerPrefab();
    // One bit, for layer 12, so a pick ray passes through the table, the shell and the trigger to
    // reach an item.
    drag.pickMask = 1u << BoxLayers::Items;
    // Each layer except Held and Trigger: neither the carried item nor the box's trigger volume
    // counts here.
    drag.clearMask = ~((1u << BoxLayers::Held) | (1u << BoxLayers::Trigger));
    // A held item's centre stays a little inside the walls.
    const glm::vec2 half = s.tableSize / 2.0f - glm::vec2(0.6f);
    // The y of these vectors is world z. With a table 10 wide centred on 0, half is 5 - 0.6 = 4.4,
    // so x runs from -4.4 to 4.4.
    drag.areaMin = s.tableCenter - half;
    drag.areaMax = s.tableCenter + half;
    // The opening is the trigger's footprint in x and z. The trigger is centred on the box root in
    // both, so the box position serves as the centre.
    const glm::vec2 opening = glm::vec2(s.triggerSize.x, s.triggerSize.z) / 2.0f;
    drag.openingMin = glm::vec2(s.boxPosition.x, s.boxPosition.z) - opening;
    drag.openingMax = glm::vec2(s.boxPosition.x, s.boxPosition.z) + opening;
}

void StartBoxGame(Scene& scene) {
    auto* spawner = scene.FindObjectOfType<ItemSpawner>(true);
    Box* box = spawner ? spawner->box.Get() : nullptr;
    // Without a spawner or its box no controller is created, and the scene stays as it was.
    if (!spawner || !box) return;
    auto& controller = scene.CreateGameObject("GameController").AddComponent<GameController>();
    controller.itemSpawner = spawner;
    // The highlight is a sibling of the trigger object that carries the box component, hence the
    // step up to the parent. If it is not found, the controller simply goes without it.
    Transform* highlight = box->GetTransform().Parent()->Find("BonusHighlight");
    if (highlight) controller.bonusHighlight = &highlight->GetGameObject();
    box->gameController = &controller;
}

}  // namespace ck
