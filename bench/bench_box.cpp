// The box game's physics load: a level of pairs dropped onto the table, tumbling and then settled,
// beside a bare Bullet world with the same bodies and shapes.
//
// BM_BoxLevel/<pairs>/<settled>: one frame of the box scene (one fixed step at 1/60 s, the game's
// components included, nothing drawn), while the items fall and tumble (settled 0: the first 6 s) or
// once they lie still (settled 1: once every item sleeps, at most a minute). BM_BareLevel/<pairs>/<settled>:
// the same bodies, shapes, masses, friction, damping and sleep thresholds in a btDiscreteDynamicsWorld
// written directly: one stepSimulation(1/60, 0) and a walk of the box trigger's manifolds, as an expert would
// find what lies in the box. Counters: p50 and p99 in ms, and bodies awake. BM_PickLatency: how many frames
// the held item trails the pointer (see there).
//   bench_box [benchmark flags]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/boxpack/box_scene.h"
#include "game/boxpack/box_settings.h"
#include "game/boxpack/drag.h"
#include "game/boxpack/draggable.h"
#include "game/boxpack/item.h"
#include "game/boxpack/item_spawner.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/settings_assets.h"

namespace {

using namespace ck;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kTumbleSteps = 360;
constexpr int kSettleSteps = 60 * 60;  // at most; settled is when every item sleeps

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    std::nth_element(values.begin(), values.begin() + i, values.end());
    return values[i];
}

// The box scene with a generated level of `pairs` pairs, its first frame run (the items placed).
struct Game {
    explicit Game(int pairs) : runtime(Options()) {
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        ItemSpawner::items.clear();
        Input::Install(runtime);
        Physics::Install(runtime);
        Tweens::Install(runtime);
        settings = BoxSettings::Load();
        settings.levels.clear();
        settings.pairCountPerGeneratedLevel = Curve::Constant(static_cast<float>(pairs));
        runtime.RegisterScene(0, "Box", [this](Scene& scene) {
            BuildBoxScene(scene, settings);
            StartBoxGame(scene);
        });
        runtime.LoadScene(0);
        runtime.Step();
    }
    ~Game() {
        ItemSpawner::items.clear();
        SettingsAssets::Remove("ItemCollection");
    }
    static Runtime::Options Options() {
        Runtime::Options o;
        o.frameTime = kStep;
        o.fixedDeltaTime = kStep;
        return o;
    }
    int Awake() const {
        int n = 0;
        for (const Ref<Item>& r : ItemSpawner::items)
            if (const Item* item = r.Get())
                if (const auto* body = item->GetGameObject().GetComponent<Rigidbody>();
                    body && !body->IsSleeping())
                    ++n;
        return n;
    }
    BoxSettings settings;
    Runtime runtime;
};

// The same world in Bullet directly: static boxes for the table and the box, a trigger with no contact
// response, one compound rigid body per item.
struct Bare {
    explicit Bare(Game& game) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounds of sleeping and static objects do not change: only moving ones are re-bounded.
        world.setForceUpdateAllAabbs(false);
        const BoxSettings& s = game.settings;
        for (Collider* c : game.runtime.ActiveScene().FindObjectsOfType<Collider>()) {
            if (c->AttachedRigidbody()) continue;
            auto* box = dynamic_cast<BoxCollider*>(c);
            if (!box) continue;
            const Transform& t = c->GetTransform();
            auto shape = SmallBox(box->Size() * glm::abs(t.LossyScale()) * 0.5f);
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            const glm::vec3 center = t.Position() + t.Rotation() * (box->Center() * t.LossyScale());
            object->setWorldTransform(btTransform(ToBt(t.Rotation()), ToBt(center)));
            if (c->IsTrigger()) {
                object->setCollisionFlags(object->getCollisionFlags() |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
                trigger = object.get();
            }
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        for (const Ref<Item>& r : ItemSpawner::items) {
            const Item* item = r.Get();
            if (!item) continue;
            const Transform& root = item->GetTransform();
            auto compound = std::make_unique<btCompoundShape>();
            const glm::quat toRoot = glm::inverse(root.Rotation());
            for (Collider* c : item->GetGameObject().GetComponentsInChildren<Collider>()) {
                const Transform& t = c->GetTransform();
                const glm::vec3 scale = glm::abs(t.LossyScale());
                std::unique_ptr<btCollisionShape> child;
                if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                    child = SmallBox(box->Size() * scale * 0.5f);
                } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
                    const float radius = capsule->Radius() * scale.x;
                    const float height = std::max(capsule->Height() * scale.x - 2 * radius, 0.0f);
                    if (capsule->Direction() == 2)
                        child = std::make_unique<btCapsuleShapeZ>(radius, height);
                    else if (capsule->Direction() == 0)
                        child = std::make_unique<btCapsuleShapeX>(radius, height);
                    else
                        child = std::make_unique<btCapsuleShape>(radius, height);
                } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                    child = std::make_unique<btSphereShape>(sphere->Radius() * scale.x);
                } else {
                    continue;
                }
                const glm::vec3 at = toRoot * (t.Position() - root.Position());
                compound->addChildShape(btTransform(ToBt(toRoot * t.Rotation()), ToBt(at)), child.get());
                shapes.push_back(std::move(child));
            }
            btVector3 inertia;
            compound->calculateLocalInertia(s.itemMass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(s.itemMass, nullptr, compound.get(), inertia);
            info.m_friction = s.itemFriction;
            info.m_rollingFriction = s.itemRollingFriction;
            info.m_linearDamping = 1.0f - std::exp(-s.itemDrag);
            info.m_angularDamping = 1.0f - std::exp(-s.itemAngularDrag);
            info.m_linearSleepingThreshold = s.itemSleepThreshold;
            info.m_angularSleepingThreshold = s.itemSleepThreshold;
            info.m_startWorldTransform = btTransform(ToBt(root.Rotation()), ToBt(root.Position()));
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            bodies.push_back(body.get());
            shapes.push_back(std::move(compound));
            objects.push_back(std::move(body));
        }
    }
    ~Bare() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    static btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
    // Bullet's default margin rounds a box's corners by 4 cm: small boxes take a quarter of their
    // thinnest half extent instead, the same shapes as the game's.
    static std::unique_ptr<btBoxShape> SmallBox(glm::vec3 half) {
        auto shape = std::make_unique<btBoxShape>(ToBt(half));
        const float smallest = std::min({half.x, half.y, half.z});
        if (smallest < 4.0f * shape->getMargin()) shape->setMargin(smallest * 0.25f);
        return shape;
    }
    static btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
    void Step() {
        world.stepSimulation(kStep, 0);
        inside = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if ((m->getBody0() == trigger || m->getBody1() == trigger) && m->getNumContacts() > 0) ++inside;
        }
    }
    int Awake() const {
        return static_cast<int>(
            std::count_if(bodies.begin(), bodies.end(), [](btRigidBody* b) { return b->isActive(); }));
    }
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    btCollisionObject* trigger = nullptr;
    int inside = 0;
};

template <class StepFn>
void Measure(benchmark::State& state, StepFn step) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        ms.push_back(elapsed.count() * 1e3);
    }
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
}

void BM_BoxLevel(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (state.range(1) != 0)
        for (int i = 0; i < kSettleSteps && (i < 600 || game.Awake() > 0); ++i)
            game.runtime.Step();
    Measure(state, [&] { game.runtime.Step(); });
    state.counters["awake"] = game.Awake();
}

void BM_BareLevel(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    Bare bare(game);
    if (state.range(1) != 0)
        for (int i = 0; i < kSettleSteps && (i < 600 || bare.Awake() > 0); ++i)
            bare.Step();
    Measure(state, [&] { bare.Step(); });
    state.counters["awake"] = bare.Awake();
}

#define BOX_ARGS                        \
    ArgNames({"pairs", "settled"})      \
        ->Args({20, 0})                 \
        ->Args({50, 0})                 \
        ->Args({100, 0})                \
        ->Args({20, 1})                 \
        ->Args({50, 1})                 \
        ->Args({100, 1})                \
        ->UseManualTime()               \
        ->Unit(benchmark::kMillisecond) \
        ->Iterations(kTumbleSteps)
BENCHMARK(BM_BoxLevel)->BOX_ARGS;
BENCHMARK(BM_BareLevel)->BOX_ARGS;

// A press on an item, then the pointer sweeping a circle of 3 units on the drag plane, one lap in 2 s at 60
// frames a second. Each frame compares the held item's place on screen with the pointer's: lag_frames is
// how many frames back the pointer stood where the item is now (the best match among the last 30, averaged
// over the second half-lap on), max_px the widest gap between them in one frame over that stretch,
// lift_frames the frames until the item is within 5 cm of the drag plane.
void BM_PickLatency(benchmark::State& state) {
    Game game(3);
    for (int i = 0; i < 240; ++i)
        game.runtime.Step();
    Camera* camera = Camera::Main();
    Drag* drag = camera->GetGameObject().GetComponent<Drag>();
    const float plane = game.settings.dragPlaneHeight;
    const auto screen = [&](glm::vec3 world) { return glm::vec2(camera->WorldToScreenPoint(world)); };
    constexpr int kLap = 120, kMeasureFrom = 30, kLookBack = 30;
    double pressFrames = 0, liftFrames = 0, lagFrames = 0, maxPx = 0;
    for (auto _ : state) {
        Item* item = ItemSpawner::items.front().Get();
        ScriptedInput input;
        input.PointerDown(screen(item->GetTransform().Position()));
        int frames = 0;
        while (!drag->currentDraggable.Get() && frames < 10) {
            game.runtime.Step();
            ++frames;
        }
        pressFrames = frames;
        // The press may have caught another item lying over that one: follow what is held.
        if (Draggable* held = drag->currentDraggable.Get()) item = held->GetGameObject().GetComponent<Item>();
        std::vector<glm::vec2> pointer;
        int lift = -1, lagSum = 0, measured = 0;
        double widest = 0;
        for (int i = 0; i < kLap; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kLap;
            const glm::vec3 at(3.0f * std::cos(a), plane, 3.0f * std::sin(a));
            pointer.push_back(screen(at));
            input.PointerMove(pointer.back());
            game.runtime.Step();
            const glm::vec3 p = item->GetTransform().Position();
            if (lift < 0 && std::abs(p.y - plane) < 0.05f) lift = i + 1;
            if (i < kMeasureFrom) continue;
            const glm::vec2 seen = screen(p);
            int best = 0;
            for (int k = 1; k <= kLookBack; ++k)
                if (glm::distance(seen, pointer[i - k]) < glm::distance(seen, pointer[i - best])) best = k;
            lagSum += best;
            ++measured;
            widest = std::max(widest, static_cast<double>(glm::distance(seen, pointer[i])));
        }
        liftFrames = lift;
        lagFrames = measured ? static_cast<double>(lagSum) / measured : 0.0;
        maxPx = widest;
        input.PointerUp(pointer.back());
        for (int i = 0; i < 120; ++i)
            game.runtime.Step();
    }
    state.counters["press_frames"] = pressFrames;
    state.counters["lift_frames"] = liftFrames;
    state.counters["lag_frames"] = lagFrames;
    state.counters["max_px"] = maxPx;
}
BENCHMARK(BM_PickLatency)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
