// One headless runner frame (input, physics and trigger callbacks, every member's motion, track upkeep,
// camera rig) with a steady crowd, beside the physics an expert would write for the same crowd.
//
// BM_RunnerFrame/<members>: the shipped runner scene with the crowd set to <members>, running over
// tiles that carry no gates or waves (so the crowd keeps its size) but keep their rockets, with a lane
// change every 1.5 s so that every member runs through a marker. 600 frames (10 s of game time) per
// run, after the crowd has formed. The time column is wall time per frame; fps is frames per second;
// markers counts the lane changes made (a check that the crowd was steered); heap B/member is the
// live heap the crowd added (malloc's count of bytes in use) over its member count.
//
// BM_BareWorld/<members>: the same crowd's trigger work on Bullet's collision world alone, as a
// competent port would do it. The track is the runner's own: every track trigger a run of the runner
// scene meets over the same frames (recorded from it: the rockets of the tiles laid out), plus a
// lane-change marker box placed ahead of the front member at each lane change, as the runner places
// it. A btCollisionWorld (dbvt broadphase with velocity prediction, no solver, no motion states);
// members are plain collision objects (the runner's capsule, in its formation) moved by
// setWorldTransform; triggers are static, asleep and never re-bounded; the near callback tests each
// broadphase pair exactly (upright capsule against box or sphere) and keeps no manifold. Collision
// runs at the runner's fixed step (0.02 s) from a frame-time accumulator, members move every frame at
// the runner's speed; each step's touching pairs are diffed against the last step's into enters and
// exits, an entered marker hands its lane to the member and an entered rocket leaves the world (the
// runner fires it). enters/frame and pairs/step check that the crowd meets the track.
//
// BM_BareDynamics300/<members>: the earlier yardstick, kept for comparison and labelled for what it
// is: a full btDiscreteDynamicsWorld stepped at 1/60 s with kinematic rigid bodies through
// bench/crowd_track.h's 300 static boxes, trigger pairs read from Bullet's manifolds. It is heavier
// than the runner's track and slower than the collision world above; the runner is not measured
// against it.
//
// The runner and the bare world are run side by side, crowd size after crowd size, in three rounds
// (each round: the runner, then the bare world), so that both meet the same load on a shared machine.
// The program ends with a table of the fastest round of each: runner and bare ms per frame at each
// crowd size, their ratio, the runner's microseconds per member, and the ratio of the two loops'
// thread CPU time.
//   bench_runner [benchmark flags]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include <time.h>

#include <btBulletDynamicsCommon.h>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "bench/crowd_track.h"
#include "engine/core/core.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs_store.h"
#include "game/runner/game_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/lane_change_trigger.h"
#include "game/runner/main_character.h"
#include "game/runner/pick_rocket.h"
#include "game/runner/runner_geometry.h"
#include "game/runner/runner_scene.h"

namespace {

using namespace ck;

constexpr int kLaneChangeFrames = 90;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 600;

constexpr int kRounds = 3;

// Wall ms per frame of the fastest round at each crowd size, for the closing table, and the thread's
// CPU ms per frame beside them.
std::map<int, double> runnerMs, bareMs, dynamicsMs, runnerCpuMs, bareCpuMs;

void KeepFastest(std::map<int, double>& kept, int members, double ms) {
    auto [it, added] = kept.emplace(members, ms);
    if (!added) it->second = std::min(it->second, ms);
}

double MsPerFrame(std::chrono::steady_clock::duration elapsed, benchmark::IterationCount frames) {
    return std::chrono::duration<double, std::milli>(elapsed).count() / std::max<double>(frames, 1);
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct RunnerWorld {
    explicit RunnerWorld(int members) {
        SetLogLevel("warn");
        SetPreferences(PrefsStore::InMemory());
        GameManager::gameOn = true;
        HomePanelRush::isShown = true;
        Input::Install(runtime);
        Physics::Install(runtime);
        settings = RunnerSettings::Load();
        runtime.RegisterScene(0, "Runner", [this](Scene& scene) { BuildRunnerScene(scene, settings); });
        runtime.LoadScene(0);
        runtime.Step();
        // A level length no tile id reaches exactly: every further tile is empty.
        GameManager::instance->lvLength = Curve::Constant(-1);
        const std::size_t heapBefore = mallinfo2().uordblks;
        MainCharacter::Instance->SetPoints(members);
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
        heapPerMember =
            (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore)) / members;
    }

    void Frame() {
        if (frame++ % kLaneChangeFrames == 0)
            keys.TapKey((frame / kLaneChangeFrames) % 2 ? Key::Left : Key::Right);
        runtime.Step();
    }

    Runtime runtime;
    ScriptedInput keys;
    RunnerSettings settings;
    long frame = 0;
    double heapPerMember = 0;  // live heap the crowd (and the track laid out meanwhile) added, per member
};

void BM_RunnerFrame(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    RunnerWorld world(members);
    const double cpuStart = ThreadCpuMs();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        world.Frame();
    const double ms = MsPerFrame(std::chrono::steady_clock::now() - start, state.iterations());
    KeepFastest(runnerCpuMs, members, (ThreadCpuMs() - cpuStart) / std::max<double>(state.iterations(), 1));
    if (MainCharacter::Instance->Points() != members) state.SkipWithError("the crowd changed size");
    // The lane changes really happened: one marker each.
    state.counters["markers"] = static_cast<double>(
        GameManager::instance->dynamicLevel->GetComponentsInChildren<LaneChangeTrigger>().size());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ms/frame"] = ms;
    state.counters["heap B/member"] = world.heapPerMember;
    KeepFastest(runnerMs, members, ms);
}

// BM_CrowdGrows/<members>: a gate that takes a crowd of one to <members> at once. The time is the
// call that makes them (every member instantiated, its colliders and bodies added to the world) and
// the frame after it (their first physics step); "teardown ms" is unloading the scene that holds them.
void BM_CrowdGrows(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    double teardownMs = 0;
    bool grew = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<RunnerWorld>(1);
        state.ResumeTiming();
        MainCharacter::Instance->SetPoints(members);
        world->Frame();
        state.PauseTiming();
        // (A rocket the one runner met on its way may have added a few.)
        const int team = static_cast<int>(MainCharacter::Instance->team.size());
        grew = grew && team >= members && team == MainCharacter::Instance->Points();
        const auto start = std::chrono::steady_clock::now();
        world.reset();
        teardownMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    if (!grew) state.SkipWithError("the crowd did not grow");
    state.counters["teardown ms"] = teardownMs / std::max<double>(static_cast<double>(state.iterations()), 1);
}
BENCHMARK(BM_CrowdGrows)->Arg(2000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// BM_CrowdShrinks/<members>: the opposite, a crowd of <members> cut to one at once (every other
// member thrown: its trigger leaves the world and its body turns dynamic), and the frame after it.
void BM_CrowdShrinks(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<RunnerWorld>(members);
        state.ResumeTiming();
        MainCharacter::Instance->SetPoints(1);
        world->Frame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrowdShrinks)->Arg(2000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- the runner's own track -------------------------------------------------------------------------

// One static trigger of the runner's track in world space: a box (half extents) or a sphere (radius).
struct TrackShape {
    bool sphere = false;
    glm::vec3 center{0.0f};
    glm::vec3 half{0.0f};
    float radius = 0.0f;
    bool firedOnEnter = false;  // a rocket: the first member to touch it fires it out of the track
};

// Every track trigger (not the crowd's, not the lane markers) that is live at some frame of a run of
// the runner scene over `frames` frames. The layout depends on how far the crowd has run, not on its
// size, so one member is enough to lay it out.
std::vector<TrackShape> RecordTrack(int frames);

// The runner's crowd and track on Bullet's collision world, the way an expert would set it up for
// trigger questions only.
class BareWorld {
public:
    explicit BareWorld(int members, const std::vector<TrackShape>& track) : dispatcher(*this) {
        const RunnerSettings settings = RunnerSettings::Load();
        speed = settings.speedBase;
        dispatcher.setNearCallback(&BareWorld::NearCallback);
        broadphase.setVelocityPrediction(2.0f);
        world.setForceUpdateAllAabbs(false);

        for (const TrackShape& t : track)
            AddTrigger(t, Trigger::Kind::Static);

        radius = settings.memberRadius;
        const float height = settings.memberHeight;
        capsule = std::make_unique<btCapsuleShape>(radius, std::max(height - 2 * radius, 0.0f));
        lift = height / 2;
        halfSegment = std::max(height / 2 - radius, 0.0f);
        // The formation MainCharacter builds: rows of three across the lane, one unit apart, jittered,
        // the front three exactly at their places.
        crowd.resize(members);
        objects = std::make_unique<btCollisionObject[]>(members);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
        for (int i = 0; i < members; ++i) {
            Member& m = crowd[i];
            static constexpr float kFront[3] = {0.0f, 1.0f, -1.0f};
            m.offsetX = i < 3 ? kFront[i] : static_cast<float>((i + 1) % 3 - 1) + jitter(random) * 0.3f;
            m.x = LaneX(m.lane) + m.offsetX;
            m.z = -(static_cast<float>(i / 3) + jitter(random) * 0.4f);
            btCollisionObject& o = objects[i];
            o.setCollisionShape(capsule.get());
            o.setWorldTransform(Pose(m));
            o.setUserIndex(i);
            o.setUserIndex2(kMemberTag);
            o.setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(&o, kCrowdGroup, kTrackGroup);
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
        enters = exits = steps = touchingSteps = 0;
    }

    ~BareWorld() {
        for (std::size_t i = 0; i < crowd.size(); ++i)
            world.removeCollisionObject(&objects[i]);
        for (Trigger& t : triggers)
            if (t.inWorld) world.removeCollisionObject(t.object.get());
    }

    void Frame() {
        const float dt = 1.0f / 60.0f;
        accumulator += dt;
        while (accumulator >= kFixedDt) {
            accumulator -= kFixedDt;
            Step();
        }
        // Steering: a marker ahead of the front member, which each member takes as it runs through.
        if (frame++ % kLaneChangeFrames == 0) {
            lane = (frame / kLaneChangeFrames) % 2 ? std::max(lane - 1, 0) : std::min(lane + 1, 2);
            TrackShape marker;
            marker.center = {LaneX(lane), 1.0f, crowd.front().z + 0.5f};
            marker.half = {6.0f, 1.0f, 0.1f};
            AddTrigger(marker, Trigger::Kind::Marker).lane = lane;
        }
        const float step = speed * dt;
        for (Member& m : crowd) {
            const float targetX = LaneX(m.lane) + m.offsetX;
            if (m.x < targetX) m.x += step;
            if (m.x > targetX) m.x -= step;
            m.z += step;
        }
    }

    long enters = 0, exits = 0, steps = 0, touchingSteps = 0;

private:
    static constexpr float kFixedDt = 0.02f;
    static constexpr int kCrowdGroup = 1 << 6, kTrackGroup = 1 << 7;
    static constexpr int kMemberTag = 0, kTriggerTag = 1;  // user index 2

    struct Member {
        int lane = 1;
        float offsetX = 0, x = 0, z = 0;
    };
    struct Trigger {
        enum class Kind { Static, Marker } kind;
        TrackShape shape;
        int lane = 1;
        bool inWorld = true;
        std::unique_ptr<btCollisionShape> collisionShape;
        std::unique_ptr<btCollisionObject> object;
    };
    // Hands the world to the near callback.
    struct Dispatcher final : btCollisionDispatcher {
        Dispatcher(BareWorld& owner) : btCollisionDispatcher(&owner.configuration), owner(owner) {}
        BareWorld& owner;
    };

    static float LaneX(int lane) { return runner_geometry::LaneX(lane); }
    btTransform Pose(const Member& m) const {
        return btTransform(btQuaternion::getIdentity(), btVector3(m.x, lift, m.z));
    }

    Trigger& AddTrigger(const TrackShape& t, Trigger::Kind kind) {
        Trigger& trigger = triggers.emplace_back();
        trigger.kind = kind;
        trigger.shape = t;
        if (t.sphere)
            trigger.collisionShape = std::make_unique<btSphereShape>(t.radius);
        else
            trigger.collisionShape = std::make_unique<btBoxShape>(btVector3(t.half.x, t.half.y, t.half.z));
        trigger.object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *trigger.object;
        o.setCollisionShape(trigger.collisionShape.get());
        o.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(t.center.x, t.center.y, t.center.z)));
        o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o.setUserIndex(static_cast<int>(triggers.size() - 1));
        o.setUserIndex2(kTriggerTag);
        world.addCollisionObject(&o, kTrackGroup, kCrowdGroup);
        // Asleep: its bounds are computed once, when it is added, and never again.
        o.setActivationState(ISLAND_SLEEPING);
        return trigger;
    }

    void Step() {
        ++steps;
        for (std::size_t i = 0; i < crowd.size(); ++i)
            objects[i].setWorldTransform(Pose(crowd[i]));
        touching.clear();
        world.performDiscreteCollisionDetection();
        Deliver();
    }

    // The exact test of an upright capsule against an unrotated box or a sphere: distances per axis.
    bool Overlaps(const Member& m, const TrackShape& t) const {
        const float y0 = lift - halfSegment, y1 = lift + halfSegment;
        if (t.sphere) {
            const float dx = m.x - t.center.x, dz = m.z - t.center.z;
            const float dy = std::clamp(t.center.y, y0, y1) - t.center.y;
            const float r = radius + t.radius;
            return dx * dx + dy * dy + dz * dz < r * r;
        }
        const float dx = std::max(std::abs(m.x - t.center.x) - t.half.x, 0.0f);
        const float dz = std::max(std::abs(m.z - t.center.z) - t.half.z, 0.0f);
        const float dy = std::max({t.center.y - t.half.y - y1, y0 - (t.center.y + t.half.y), 0.0f});
        return dx * dx + dy * dy + dz * dz < radius * radius;
    }

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo&) {
        BareWorld& self = static_cast<Dispatcher&>(dispatcher).owner;
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (a->getUserIndex2() == kTriggerTag) std::swap(a, b);
        const int member = a->getUserIndex(), trigger = b->getUserIndex();
        if (self.Overlaps(self.crowd[member], self.triggers[trigger].shape))
            self.touching.push_back(static_cast<std::uint64_t>(member) << 32 |
                                    static_cast<std::uint32_t>(trigger));
    }

    // This step's touching pairs against the last step's: enters and exits, in pair order.
    void Deliver() {
        std::sort(touching.begin(), touching.end());
        if (!touching.empty()) ++touchingSteps;
        changed.clear();
        std::set_difference(touching.begin(), touching.end(), previous.begin(), previous.end(),
                            std::back_inserter(changed));
        enters += static_cast<long>(changed.size());
        for (std::uint64_t key : changed) {
            Member& m = crowd[key >> 32];
            Trigger& t = triggers[key & 0xFFFFFFFFu];
            if (t.kind == Trigger::Kind::Marker) m.lane = t.lane;
            if (t.shape.firedOnEnter && t.inWorld) {
                world.removeCollisionObject(t.object.get());
                t.inWorld = false;
            }
        }
        changed.clear();
        std::set_difference(previous.begin(), previous.end(), touching.begin(), touching.end(),
                            std::back_inserter(changed));
        exits += static_cast<long>(changed.size());
        pairsSeen += static_cast<long>(touching.size());
        std::swap(touching, previous);
    }

public:
    long pairsSeen = 0;

private:
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    std::vector<Trigger> triggers;
    std::unique_ptr<btCapsuleShape> capsule;
    std::vector<Member> crowd;
    std::unique_ptr<btCollisionObject[]> objects;
    std::vector<std::uint64_t> touching, previous, changed;
    float speed = 0, lift = 0, radius = 0, halfSegment = 0;
    double accumulator = 0;
    int lane = 1;
    long frame = 0;
};

std::vector<TrackShape> RecordTrack(int frames) {
    RunnerWorld runner(1);
    std::vector<TrackShape> track;
    std::set<std::uint32_t> seen;
    for (int f = 0; f < frames; ++f) {
        for (Collider* c : runner.runtime.ActiveScene().FindObjectsOfType<Collider>()) {
            const GameObject& go = c->GetGameObject();
            const int layer = go.Layer();
            if (!c->Enabled() || !c->IsTrigger() ||
                (layer != RunnerLayers::Track && layer != RunnerLayers::Rocket) ||
                go.GetComponent<LaneChangeTrigger>() || !seen.insert(c->Id().index).second)
                continue;
            const Transform& t = go.GetTransform();
            const glm::vec3 scale = t.LossyScale();
            TrackShape shape;
            shape.center = t.Position() + t.Rotation() * (c->Center() * scale);
            if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                shape.sphere = true;
                shape.radius = sphere->Radius() * std::max({scale.x, scale.y, scale.z});
            } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                shape.half = box->Size() * scale * 0.5f;
            } else {
                continue;
            }
            shape.firedOnEnter = go.GetComponent<PickRocket>() != nullptr;
            track.push_back(shape);
        }
        runner.Frame();
    }
    return track;
}

const std::vector<TrackShape>& RunnerTrack() {
    static const std::vector<TrackShape> track = RecordTrack(kWarmUpFrames + kFrames + kLaneChangeFrames);
    return track;
}

void BM_BareWorld(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    BareWorld world(members, RunnerTrack());
    const double cpuStart = ThreadCpuMs();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        world.Frame();
    const double ms = MsPerFrame(std::chrono::steady_clock::now() - start, state.iterations());
    KeepFastest(bareCpuMs, members, (ThreadCpuMs() - cpuStart) / std::max<double>(state.iterations(), 1));
    if (world.enters == 0) state.SkipWithError("the crowd met no trigger");
    const double frames = std::max<double>(state.iterations(), 1);
    state.counters["enters/frame"] = static_cast<double>(world.enters) / frames;
    state.counters["pairs/step"] = static_cast<double>(world.pairsSeen) / std::max<double>(world.steps, 1);
    state.counters["track"] = static_cast<double>(RunnerTrack().size());
    state.counters["ms/frame"] = ms;
    KeepFastest(bareMs, members, ms);
    if (auto runner = runnerMs.find(members); runner != runnerMs.end())
        state.counters["runner/bare"] = runner->second / ms;
}

// ---- the earlier yardstick: a dynamics world through 300 boxes -----------------------------------------

// The runner's crowd and bench/crowd_track.h's track on a full dynamics world at 60 Hz.
class DynamicsWorld300 {
public:
    explicit DynamicsWorld300(int members) {
        const RunnerSettings settings = RunnerSettings::Load();
        speed = settings.speedBase;
        world.setGravity(btVector3(0, -9.81f, 0));

        int index = 0;
        for (const bench::TrackTrigger& t : bench::TrackTriggers(members)) {
            auto& shape = shapes.emplace_back(
                std::make_unique<btBoxShape>(btVector3(t.size.x / 2, t.size.y / 2, t.size.z / 2)));
            auto& trigger = triggers.emplace_back(std::make_unique<btCollisionObject>());
            trigger->setCollisionShape(shape.get());
            trigger->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(t.center.x, t.center.y, t.center.z)));
            trigger->setCollisionFlags(trigger->getCollisionFlags() |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            trigger->setUserIndex(index++);
            trigger->setUserIndex2(kTriggerTag);
            world.addCollisionObject(trigger.get(), kTrackGroup, kCrowdGroup);
        }

        // One capsule for the whole crowd: the runner's member, standing on the track.
        const float radius = settings.memberRadius, height = settings.memberHeight;
        capsule = std::make_unique<btCapsuleShape>(radius, std::max(height - 2 * radius, 0.0f));
        lift = height / 2;
        // The formation MainCharacter builds: rows of three across the lane, one unit apart, jittered.
        crowd.reserve(members);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
        for (int i = 0; i < members; ++i) {
            Member m;
            m.offsetX = static_cast<float>((i + 1) % 3 - 1) + jitter(random) * 0.3f;
            m.x = LaneX(m.lane) + m.offsetX;
            m.z = -(static_cast<float>(i / 3) + jitter(random) * 0.4f);
            m.motion = std::make_unique<btDefaultMotionState>(Pose(m));
            btRigidBody::btRigidBodyConstructionInfo info(0, m.motion.get(), capsule.get());
            m.body = std::make_unique<btRigidBody>(info);
            m.body->setCollisionFlags(m.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            m.body->setActivationState(DISABLE_DEACTIVATION);
            m.body->setUserIndex(i);
            world.addRigidBody(m.body.get(), kCrowdGroup, kTrackGroup);
            crowd.push_back(std::move(m));
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
        enters = exits = 0;
    }

    ~DynamicsWorld300() {
        for (Member& m : crowd)
            world.removeRigidBody(m.body.get());
        for (auto& trigger : triggers)
            world.removeCollisionObject(trigger.get());
    }

    void Frame() {
        // Steering: the front member's lane changes, and each member follows through the marker.
        if (frame++ % kLaneChangeFrames == 0) {
            lane = (frame / kLaneChangeFrames) % 2 ? std::max(lane - 1, 0) : std::min(lane + 1, 2);
            markers.push_back({crowd.front().z + 0.5f, lane});
        }
        const float step = speed * kDt;
        for (Member& m : crowd) {
            while (m.nextMarker < markers.size() && m.z >= markers[m.nextMarker].z)
                m.lane = markers[m.nextMarker++].lane;
            const float targetX = LaneX(m.lane) + m.offsetX;
            if (m.x < targetX) m.x += step;
            if (m.x > targetX) m.x -= step;
            m.z += step;
            m.motion->setWorldTransform(Pose(m));
        }
        world.stepSimulation(kDt, 1, kDt);
        DeliverTriggers();
    }

    long enters = 0, exits = 0;

private:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr int kCrowdGroup = 1 << 6, kTrackGroup = 1 << 7;
    static constexpr int kTriggerTag = 1;  // user index 2 of a trigger; a member's is 0

    struct Member {
        int lane = 1;
        float offsetX = 0, x = 0, z = 0;
        std::size_t nextMarker = 0;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
    };
    struct Marker {
        float z;
        int lane;
    };

    static float LaneX(int lane) { return runner_geometry::LaneX(lane); }
    btTransform Pose(const Member& m) const {
        return btTransform(btQuaternion::getIdentity(), btVector3(m.x, lift, m.z));
    }

    // The pairs touching after this step, (member, trigger) packed in one key, against the last step's.
    void DeliverTriggers() {
        touching.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touches = false;
            for (int j = 0; j < m->getNumContacts() && !touches; ++j)
                touches = m->getContactPoint(j).getDistance() <= 0;
            if (!touches) continue;
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (a->getUserIndex2() == kTriggerTag) std::swap(a, b);
            touching.push_back(static_cast<std::uint64_t>(a->getUserIndex()) << 32 |
                               static_cast<std::uint32_t>(b->getUserIndex()));
        }
        std::sort(touching.begin(), touching.end());
        changed.clear();
        std::set_difference(touching.begin(), touching.end(), previous.begin(), previous.end(),
                            std::back_inserter(changed));
        enters += static_cast<long>(changed.size());
        changed.clear();
        std::set_difference(previous.begin(), previous.end(), touching.begin(), touching.end(),
                            std::back_inserter(changed));
        exits += static_cast<long>(changed.size());
        std::swap(touching, previous);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::unique_ptr<btCapsuleShape> capsule;
    std::vector<Member> crowd;
    std::vector<Marker> markers;
    std::vector<std::uint64_t> touching, previous, changed;
    float speed = 0, lift = 0;
    int lane = 1;
    long frame = 0;
};

void BM_BareDynamics300(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    DynamicsWorld300 world(members);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        world.Frame();
    const double ms = MsPerFrame(std::chrono::steady_clock::now() - start, state.iterations());
    if (world.enters == 0) state.SkipWithError("the crowd met no trigger");
    state.counters["enters/frame"] =
        static_cast<double>(world.enters) / std::max<double>(state.iterations(), 1);
    state.counters["ms/frame"] = ms;
    KeepFastest(dynamicsMs, members, ms);
}

// Registered from main, interleaved: each round goes through the crowd sizes, the runner and the bare
// world next to each other; the old yardstick (slow) runs in the first round only.
void RegisterSideBySide() {
    auto add = [](const char* name, void (*run)(benchmark::State&), int members) {
        benchmark::RegisterBenchmark(name, run)->Arg(members)->Iterations(kFrames)->Unit(
            benchmark::kMillisecond);
    };
    for (int round = 0; round < kRounds; ++round)
        for (int members : {100, 500, 1000, 2000, 5000, 10000}) {
            add("BM_RunnerFrame", BM_RunnerFrame, members);
            add("BM_BareWorld", BM_BareWorld, members);
            if (round == 0) add("BM_BareDynamics300", BM_BareDynamics300, members);
        }
}

void PrintRatios() {
    if (runnerMs.empty()) return;
    std::printf("\n%8s %11s %11s %12s %14s %12s %12s\n", "members", "runner ms", "bare ms", "runner/bare",
                "runner us/mbr", "dyn300 ms", "cpu r/bare");
    for (const auto& [members, runner] : runnerMs) {
        auto bare = bareMs.find(members);
        auto dynamics = dynamicsMs.find(members);
        auto bareCpu = bareCpuMs.find(members);
        std::printf("%8d %11.3f %11.3f %12.2f %14.3f %12.3f %12.2f\n", members, runner,
                    bare != bareMs.end() ? bare->second : 0.0,
                    bare != bareMs.end() ? runner / bare->second : 0.0, runner * 1000.0 / members,
                    dynamics != dynamicsMs.end() ? dynamics->second : 0.0,
                    bareCpu != bareCpuMs.end() ? runnerCpuMs[members] / bareCpu->second : 0.0);
    }
    if (runnerMs.count(1000) && runnerMs.count(10000))
        std::printf("per member at 10000 / at 1000: %.2f (cpu %.2f)\n",
                    (runnerMs[10000] / 10000) / (runnerMs[1000] / 1000),
                    (runnerCpuMs[10000] / 10000) / (runnerCpuMs[1000] / 1000));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterSideBySide();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
