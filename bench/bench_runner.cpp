// One headless runner frame (input, physics and trigger callbacks, every member's motion, track upkeep,
// camera rig) with a steady crowd, beside the physics alone of the same crowd on a plain Bullet world.
//
// BM_RunnerFrame/<members>: the shipped runner scene with the crowd set to <members>, running over
// tiles that carry no gates or waves (so the crowd keeps its size) but keep their rockets, with a lane
// change every 1.5 s so that every member runs through a marker. 600 frames (10 s of game time) per
// run, after the crowd has formed. The time column is wall time per frame; fps is frames per second;
// markers counts the lane changes made (a check that the crowd was steered).
//
// BM_BareFrame/<members>: what a plain port would pay for the physics of that crowd. A
// btDiscreteDynamicsWorld (dbvt broadphase, default collision configuration, sequential impulse
// solver) stepped once per frame at 1/60 s; the members are kinematic capsules of the runner's size,
// in its formation (rows of three in a lane), moved forward at the runner's speed and across with the
// same lane changes; the track is bench/crowd_track.h's static box triggers. Members pair with
// triggers only, by collision group and mask, and after each step the manifolds' touching pairs are
// diffed against the last step's, as trigger enter and exit would be delivered. enters/frame counts
// the enters (a check that the crowd meets the track).
//
// Both report ms/frame (wall time); at the end the program prints runner/bare at each crowd size, and
// BM_BareFrame carries it as a counter when BM_RunnerFrame ran first.
//   bench_runner [benchmark flags]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <benchmark/benchmark.h>

#include "bench/crowd_track.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs_store.h"
#include "game/runner/game_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/lane_change_trigger.h"
#include "game/runner/main_character.h"
#include "game/runner/runner_geometry.h"
#include "game/runner/runner_scene.h"

namespace {

using namespace ck;

constexpr int kLaneChangeFrames = 90;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 600;

// Wall ms per frame of the last run at each crowd size, for the closing table.
std::map<int, double> runnerMs, bareMs;

double MsPerFrame(std::chrono::steady_clock::duration elapsed, benchmark::IterationCount frames) {
    return std::chrono::duration<double, std::milli>(elapsed).count() / std::max<double>(frames, 1);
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
        MainCharacter::Instance->SetPoints(members);
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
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
};

void BM_RunnerFrame(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    RunnerWorld world(members);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        world.Frame();
    const double ms = MsPerFrame(std::chrono::steady_clock::now() - start, state.iterations());
    if (MainCharacter::Instance->Points() != members) state.SkipWithError("the crowd changed size");
    // The lane changes really happened: one marker each.
    state.counters["markers"] = static_cast<double>(
        GameManager::instance->dynamicLevel->GetComponentsInChildren<LaneChangeTrigger>().size());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ms/frame"] = ms;
    runnerMs[members] = ms;
}

// The runner's crowd and bench/crowd_track.h's track on a plain Bullet world.
class BareWorld {
public:
    explicit BareWorld(int members) {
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

    ~BareWorld() {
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

void BM_BareFrame(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    BareWorld world(members);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        world.Frame();
    const double ms = MsPerFrame(std::chrono::steady_clock::now() - start, state.iterations());
    if (world.enters == 0) state.SkipWithError("the crowd met no trigger");
    state.counters["enters/frame"] =
        static_cast<double>(world.enters) / std::max<double>(state.iterations(), 1);
    state.counters["ms/frame"] = ms;
    bareMs[members] = ms;
    if (auto runner = runnerMs.find(members); runner != runnerMs.end())
        state.counters["runner/bare"] = runner->second / ms;
}

void CrowdSizes(benchmark::internal::Benchmark* b) {
    for (int members : {100, 500, 1000, 2000, 5000})
        b->Arg(members);
    b->Iterations(kFrames)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_RunnerFrame)->Apply(CrowdSizes);
BENCHMARK(BM_BareFrame)->Apply(CrowdSizes);

void PrintRatios() {
    if (runnerMs.empty() || bareMs.empty()) return;
    std::printf("\n%8s %12s %12s %12s\n", "members", "runner ms", "bare ms", "runner/bare");
    for (const auto& [members, runner] : runnerMs)
        if (auto bare = bareMs.find(members); bare != bareMs.end())
            std::printf("%8d %12.3f %12.3f %12.2f\n", members, runner, bare->second, runner / bare->second);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
