// Assembling the runner scene.
#include "game/runner/runner_scene.h"
#include "game/runner/runner_geometry.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/anim.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/text_mesh.h"
#include "game/feedback/feedback_event_manager.h"
#include "game/feedback/vibrations_manager.h"
#include "game/frame/session_scene.h"
#include "game/runner/cam_follow.h"
#include "game/runner/finish_line_trigger.h"
#include "game/runner/game_manager.h"
#include "game/runner/lane_change_trigger.h"
#include "game/runner/lane_follow_1st_dude.h"
#include "game/runner/main_character.h"
#include "game/runner/main_member.h"
#include "game/runner/pick_rocket.h"
#include "game/runner/pick_rocket_core.h"
#include "game/runner/pick_up.h"
#include "game/runner/pick_up_member.h"
#include "game/runner/runner_scenery.h"
#include "game/runner/simple_follow.h"
#include "game/runner/simple_move.h"
#include "game/runner/speed_change_trigger.h"
#include "game/runner/third_person_user_control.h"
#include "game/runner/tile.h"
#include "game/runner/victory_celebration.h"

namespace ck {
namespace {

// Builds the runner scene in code. Small helpers make child objects and triggers; on top of them,
// prefab recipes assemble crowd members, group members, lane markers and tiles. The scene build
// then instantiates one tile and links manager, camera rig, crowd anchor and character by
// pointers, so an object is made before the one that refers to it. The recipes copy the settings
// they use and share one scenery object, which dresses what they build. The layers given to the
// objects work together with the collision rules set before any of them is made.
constexpr glm::quat kNoRotation(1, 0, 0, 0);
// Width of the triggers that must catch the crowd in any lane, not of the drawn track. The outer
// lanes end 5.25 from the middle (3.5 + 1.75), and a box of this width reaches 6.
constexpr float kTrackWidth = 12.0f;
using Scenery = std::shared_ptr<const RunnerScenery>;

// Callers add components after this returns, so with active false they are added to an object that
// is already inactive. The position is relative to the parent.
GameObject& Child(GameObject& parent, const std::string& name, glm::vec3 localPosition, int layer = 0,
                  bool active = true) {
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(localPosition);
    go.SetLayer(layer);
    go.SetActive(active);
    return go;
}

// Leaves the shape to the caller through the returned reference; the collider only reports
// overlaps and pushes nothing.
template <class C>
C& Trigger(GameObject& go) {
    auto& collider = go.AddComponent<C>();
    collider.SetIsTrigger(true);
    return collider;
}

// The ragdoll of a runner: a kinematic body on a child, made dynamic when the runner is thrown. It has
// no shape: a thrown runner flies through everything, and a kinematic body without a solid collider
// costs the physics world nothing while the runner is in play.
GameObject& AddBody(GameObject& runner) {
    // Callers dress the figure onto this child rather than onto the runner, so the visible figure
    // goes along when the body is thrown. Its zero offset keeps the figure on the runner until
    // then.
    GameObject& body = Child(runner, "Body", glm::vec3(0.0f), RunnerLayers::Debris);
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    return body;
}

// The sparkle factory is made once per prefab and handed to each member as a shared pointer, so a
// member costs no copy of the closure and the factory lives as long as anyone holds it.
Prefab MemberPrefab(const RunnerSettings& s, Scenery scenery) {
    // Made on a member's first victory, not with every member: most never sparkle.
    auto sparkles = std::make_shared<const std::function<ParticleEffect&(GameObject&)>>(
        [h = s.memberHeight, scenery](GameObject& root) -> ParticleEffect& {
            // Made inactive so that the effect is fully dressed before it can play; with
            // play-on-enable set, activating the object is what starts it.
            GameObject& go = Child(root, "VictorySparkles", {0.0f, h, 0.0f}, 0, false);
            auto& effect = go.AddComponent<ParticleEffect>();
            effect.SetPlayOnEnable(true);
            scenery->DressSparkles(effect);
            return effect;
        });
    return Prefab("Member", [r = s.memberRadius, h = s.memberHeight, scenery, sparkles](GameObject& root) {
        // Members ignore each other on this layer but still meet the Track and Rocket layers.
        root.SetLayer(RunnerLayers::Crowd);
        root.AddComponent<Animator>();
        root.AddComponent<ThirdPersonCharacter>();
        auto& control = root.AddComponent<ThirdPersonUserControl>();
        root.AddComponent<MainMember>();
        auto& trigger = Trigger<CapsuleCollider>(root);
        trigger.SetRadius(r);
        trigger.SetHeight(h);
        // Half the height as centre keeps the root at the feet: a height of 1.6 puts the centre at
        // 0.8.
        trigger.SetCenter({0.0f, h / 2, 0.0f});
        // The crowd's trigger needs a body of its own so the track's triggers report it.
        root.AddComponent<Rigidbody>().SetIsKinematic(true);
        scenery->DressRunner(AddBody(root), RunnerScenery::Team::Crowd);
        control.makeVictorySparkles = sparkles;
    });
}

// Friendly and enemy members share this recipe; the team changes only how the figure is dressed.
// The root gets no body of its own, since the crowd member touching it brings one.
Prefab GroupMemberPrefab(std::string name, const RunnerSettings& s, Scenery scenery,
                         RunnerScenery::Team team) {
    return Prefab(std::move(name), [r = s.groupMemberRadius, scenery, team](GameObject& root) {
        root.SetLayer(RunnerLayers::Track);
        root.AddComponent<Animator>();
        root.AddComponent<PickUpMember>();
        auto& trigger = Trigger<SphereCollider>(root);
        trigger.SetRadius(r);
        // Lifting the sphere by its radius rests it on the ground: a radius of 0.4 covers heights
        // 0 to 0.8.
        trigger.SetCenter({0.0f, r, 0.0f});
        scenery->DressRunner(AddBody(root), team);
    });
}

Prefab MarkerPrefab() {
    return Prefab("LaneChangeTrigger", [](GameObject& root) {
        root.SetLayer(RunnerLayers::Track);
        root.AddComponent<LaneChangeTrigger>();
        // The box stands on the ground, from 0 to 2, across all three lanes. At 0.2 deep it marks
        // close to a single z, so members reach it one after another as they run up.
        auto& box = Trigger<BoxCollider>(root);
        box.SetSize({kTrackWidth, 2.0f, 0.2f});
        box.SetCenter({0.0f, 1.0f, 0.0f});
    });
}

PickUp& AddPickUp(GameObject& tileRoot, Tile& tile, const std::string& name, glm::vec3 at,
                  const Prefab& members, const RunnerScenery& scenery, RunnerScenery::Team team) {
    // Starts inactive, so a fresh tile offers no group until this object is activated; RunnerBot
    // skips inactive groups as well.
    GameObject& go = Child(tileRoot, name, at, RunnerLayers::Track, false);
    auto& pickup = go.AddComponent<PickUp>();
    pickup.tile = &tile;
    pickup.memberTemplate = members;
    // The label's own active flag is up even while the group is inactive. RunnerBot takes that
    // flag going down to mean the group has fought, so the label must not be switched off for
    // other reasons.
    GameObject& label = Child(go, "Count", {0.0f, 2.5f, -0.5f});
    pickup.count = &label.AddComponent<TextMesh>();
    scenery.DressGroup(go, label, team);
    return pickup;
}

// Settings and member prefabs are captured by value, so tiles can still be made after the caller's
// settings are gone. The pointers stored in the tile lead to parts built in the same run, which
// keeps tiles independent of each other.
Prefab TilePrefab(const RunnerSettings& s, const Prefab& gateMember, const Prefab& enemyMember,
                  Scenery scenery) {
    return Prefab("Tile", [s, gateMember, enemyMember, scenery](GameObject& root) {
        using Team = RunnerScenery::Team;
        auto& tile = root.AddComponent<Tile>();
        scenery->DressTileFloor(root);
        // An x of 0 is the centre of the middle lane, so that is where the gate stands unless it
        // is moved.
        tile.pickGood =
            &AddPickUp(root, tile, "PickGood", {0.0f, 0.0f, s.gateZ}, gateMember, *scenery, Team::Friendly);
        // RunnerBot finds a group's lane from its x, not from its index here. The three x values
        // should therefore lie nearest to different lane centres (-3.5, 0 and 3.5); of two active
        // groups in one lane it would keep only the later one's size.
        for (std::size_t i = 0; i < 3; ++i)
            tile.pickBad[i] =
                &AddPickUp(root, tile, "PickBad" + std::to_string(i), {s.enemyGroupX[i], 0.0f, s.enemyGroupZ},
                           enemyMember, *scenery, Team::Enemy);

        // The one optional part whose starting state comes from the settings; the others start
        // inactive.
        GameObject& rocket = Child(root, "Rocket", s.rocketPosition, RunnerLayers::Rocket, s.rocketActive);
        auto& pick = rocket.AddComponent<PickRocket>();
        Trigger<SphereCollider>(rocket).SetRadius(0.5f);
        // While it remains a child of the pickup, the flying body can be active in the scene only
        // if the pickup object is active too.
        GameObject& flying =
            Child(rocket, "RocketBody", {0.0f, 0.5f, s.rocketFlightOffset}, RunnerLayers::Rocket, false);
        flying.AddComponent<PickRocketCore>();
        Trigger<SphereCollider>(flying).SetRadius(0.3f);
        pick.rigidBody = &flying;
        tile.pickRocket = &pick;
        scenery->DressRocket(rocket, flying);

        GameObject& finish =
            Child(root, "FinishLine", {0.0f, 0.0f, s.finishLineZ}, RunnerLayers::Track, false);
        finish.AddComponent<FinishLineTrigger>();
        auto& line = Trigger<BoxCollider>(finish);
        line.SetSize({kTrackWidth, 3.0f, 1.0f});
        line.SetCenter({0.0f, 1.5f, 0.0f});
        tile.finishLine = &finish;
        scenery->DressFinishLine(finish);

        // The zones below are active themselves, so switching this parent turns all three on or
        // off together, and the tile needs to hold only the parent.
        GameObject& speed =
            Child(root, "SpeedTriggers", {0.0f, 0.0f, s.speedTriggersZ}, RunnerLayers::Track, false);
        for (int lane = 0; lane < 3; ++lane) {
            GameObject& zone = Child(speed, "SpeedTrigger" + std::to_string(lane),
                                     {MainCharacter::LaneX(lane), 0.0f, 0.0f}, RunnerLayers::Track);
            zone.AddComponent<SpeedChangeTrigger>().speedMultiplierTarget = s.speedMultiplierTarget;
            auto& box = Trigger<BoxCollider>(zone);
            // One lane wide: the box reaches 1.75 to each side of its centre, so with centres 3.5
            // apart neighbouring zones meet without overlapping.
            box.SetSize({runner_geometry::kLaneWidth, 2.0f, 0.5f});
            box.SetCenter({0.0f, 1.0f, 0.0f});
            scenery->DressSpeedZone(zone);
        }
        tile.speedBadTriggers = &speed;

        // The walls get dressing but no collider in this recipe.
        GameObject& walls = Child(root, "LaneDelimiters", glm::vec3(0.0f), 0, false);
        for (std::size_t i = 0; i < 2; ++i)
            scenery->DressLaneWall(
                Child(walls, "Wall" + std::to_string(i), {s.laneDelimiterX[i], 0.0f, 0.0f}));
        tile.laneDelimiters = &walls;
    });
}

}  // namespace

// The scenery comes first because the dressing recipes capture its shared pointer, which also
// keeps it alive after this bundle is gone.
RunnerPrefabs RunnerPrefabs::Make(const RunnerSettings& settings) {
    RunnerPrefabs p;
    p.scenery = std::make_shared<const RunnerScenery>(settings);
    p.member = MemberPrefab(settings, p.scenery);
    p.gateMember = GroupMemberPrefab("GateMember", settings, p.scenery, RunnerScenery::Team::Friendly);
    p.enemyMember = GroupMemberPrefab("EnemyMember", settings, p.scenery, RunnerScenery::Team::Enemy);
    p.laneMarker = MarkerPrefab();
    // Has to follow the two group member prefabs: it captures them as they are now, and any
    // earlier they would still be empty.
    p.tile = TilePrefab(settings, p.gateMember, p.enemyMember, p.scenery);
    return p;
}

// Leaves the crowd meeting the track and the rocket. These are settings of the physics itself, not
// of one scene.
void SetRunnerLayerCollisions() {
    Physics::IgnoreLayerCollision(RunnerLayers::Crowd, RunnerLayers::Crowd);
    Physics::IgnoreLayerCollision(RunnerLayers::Track, RunnerLayers::Track);
    // Debris ends up ignoring layers 0 to 31, itself included. Rocket keeps only the crowd, so the
    // flying rocket body touches no group member on the Track layer either.
    for (int layer = 0; layer < 32; ++layer) {
        Physics::IgnoreLayerCollision(RunnerLayers::Debris, layer);
        if (layer != RunnerLayers::Crowd) Physics::IgnoreLayerCollision(RunnerLayers::Rocket, layer);
    }
}

void BuildRunnerScene(Scene& scene, const RunnerSettings& s) {
    BuildSessionScene(scene);
    SetRunnerLayerCollisions();
    const RunnerPrefabs prefabs = RunnerPrefabs::Make(s);

    GameObject& feedback = scene.CreateGameObject("FeedbackManager");
    feedback.AddComponent<AudioSource>();
    // A copy of the feedback data, so the manager does not depend on how long the settings live.
    feedback.AddComponent<FeedbackEventManager>().feedbackPlacementData =
        std::make_shared<const FeedbackPlacementData>(s.feedback);
    scene.CreateGameObject("VibrationsManager").AddComponent<VibrationsManager>();

    GameObject& dynamicLevel = scene.CreateGameObject("DynamicLevel");
    // A live tile standing at the origin, spanning z -5 to 5, not a hidden blueprint. The manager
    // gets both this tile and the prefab.
    GameObject& first = prefabs.tile.Instantiate(scene, glm::vec3(0.0f), kNoRotation);
    first.SetName("TileTemplate");

    GameObject& managerObject = scene.CreateGameObject("GameManager");
    auto& manager = managerObject.AddComponent<GameManager>();
    manager.dynamicLevel = &dynamicLevel;
    manager.tileTemplate = first.GetComponent<Tile>();
    manager.tilePrefab = prefabs.tile;
    manager.lvLength = s.lvLength;
    manager.lvWaveDistance = s.lvWaveDistance;

    GameObject& rig = scene.CreateGameObject("CameraRig");
    // Starting the rig on the character makes cameraOffset the camera's offset from the character.
    rig.GetTransform().SetPosition(s.characterPosition);
    auto& follow = rig.AddComponent<LaneFollow1stDude>();
    follow.followX = s.followX;
    GameObject& camera = Child(rig, "Main Camera", s.cameraOffset);
    camera.SetTag("MainCamera");
    // The crowd's count and the battle smoke stay with the head, sideways too, whatever the camera does;
    // this follower is not the camFollowScript, so it also goes on past the finish.
    GameObject& anchor = scene.CreateGameObject("CrowdAnchor");
    anchor.GetTransform().SetPosition(s.characterPosition);
    anchor.AddComponent<LaneFollow1stDude>().followX = true;
    GameObject& countLabel = Child(anchor, "Count", {0.0f, 2.5f, 0.0f});
    auto& count = countLabel.AddComponent<TextMesh>();
    prefabs.scenery->DressCrowdCount(countLabel);

    GameObject& smokeObject = scene.CreateGameObject("Smoke");
    auto& smoke = smokeObject.AddComponent<ParticleEffect>();
    smokeObject.AddComponent<SimpleFollow>().target = &anchor;
    prefabs.scenery->DressSmoke(smoke);

    GameObject& characterObject = scene.CreateGameObject("MainCharacter");
    characterObject.GetTransform().SetPosition(s.characterPosition);
    // Made after the follower, the count and the smoke, because it takes pointers to them. No
    // member is created here; the character only receives the prefab for them.
    auto& character = characterObject.AddComponent<MainCharacter>();
    character.speedBase = s.speedBase;
    // Nothing here derives the lane from the starting position, so the two settings must agree:
    // lane 1 belongs to x 0, lane 0 to x -3.5.
    character.lane = s.lane;
    character.thrownLifetime = s.thrownLifetime;
    character.memberTemplate = prefabs.member;
    character.laneChangeTriggerTemplate = prefabs.laneMarker;
    character.camFollowScript = &follow;
    character.count = &count;
    character.smoke = &smoke;
    characterObject.AddComponent<VictoryCelebration>().sparklingMembers = s.look.sparklingMembers;

    // Scenery that keeps pace with the rig: the light stays above the track, the clouds drift ahead.
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.GetTransform().SetPosition(s.characterPosition + glm::vec3(0.0f, 30.0f, -10.0f));
    sun.AddComponent<CamFollow>().target = &rig;
    GameObject& clouds = scene.CreateGameObject("Clouds");
    clouds.GetTransform().SetPosition(s.characterPosition + glm::vec3(0.0f, 25.0f, 60.0f));
    // Unlike the sun, the clouds get no target, so they move by themselves instead of following
    // the rig.
    clouds.AddComponent<SimpleMove>();
    // Needs the rig, camera and sun to exist. Up to here the camera object has only its place and
    // its tag.
    prefabs.scenery->DressWorld(rig, camera, sun);
}

}  // namespace ck
