// The box game's physics load: a level of pairs dropped onto the table, tumbling and then settled,
// beside a bare Bullet world with the same bodies and shapes.
//
// BM_BoxLevel/<pairs>/<settled>: one frame of the box scene (one fixed step at 1/60 s, the game's
// components included, nothing drawn), while the items fall and tumble (settled 0: the first 6 s) or
// once they lie still (settled 1: once every item sleeps, at most a minute). BM_BareLevel/<pairs>/<settled>:
// the same bodies, shapes, masses, friction, damping and sleep thresholds in a btDiscreteDynamicsWorld
// written directly: one stepSimulation(1/60, 0) and a walk of the box trigger's manifolds, as an expert would
// find what lies in the box. Counters: p50 and p99 in ms, and bodies awake. BM_PickLatency: frames from the
// press to the held item, and until the held item is within 0.25 units of where the pointer holds it after a
// 3-unit move.
//   bench_box [benchmark flags]
#include <algorithm>
#include <chrono>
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
        const BoxSettings& s = game.settings;
        for (Collider* c : game.runtime.ActiveScene().FindObjectsOfType<Collider>()) {
            if (c->AttachedRigidbody()) continue;
            auto* box = dynamic_cast<BoxCollider*>(c);
            if (!box) continue;
            const Transform& t = c->GetTransform();
            auto shape = std::make_unique<btBoxShape>(ToBt(box->Size() * glm::abs(t.LossyScale()) * 0.5f));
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
                    child = std::make_unique<btBoxShape>(ToBt(box->Size() * scale * 0.5f));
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

void BM_PickLatency(benchmark::State& state) {
    Game game(3);
    for (int i = 0; i < 240; ++i)
        game.runtime.Step();
    Camera* camera = Camera::Main();
    Drag* drag = camera->GetGameObject().GetComponent<Drag>();
    const float plane = game.settings.dragPlaneHeight;
    double pressFrames = 0, followFrames = 0;
    for (auto _ : state) {
        Item* item = ItemSpawner::items.front().Get();
        ScriptedInput input;
        input.PointerDown(glm::vec2(camera->WorldToScreenPoint(item->GetTransform().Position())));
        int frames = 0;
        while (!drag->currentDraggable.Get() && frames < 10) {
            game.runtime.Step();
            ++frames;
        }
        pressFrames = frames;
        // The press may have caught another item lying over that one: follow what is held.
        if (Draggable* held = drag->currentDraggable.Get()) item = held->GetGameObject().GetComponent<Item>();
        const glm::vec3 at = item->GetTransform().Position();
        const glm::vec3 to(at.x > 0.0f ? at.x - 3.0f : at.x + 3.0f, plane, at.z);  // towards the middle
        input.PointerMove(glm::vec2(camera->WorldToScreenPoint(to)));
        frames = 0;
        while (glm::distance(item->GetTransform().Position(), to) > 0.25f && frames < 600) {
            game.runtime.Step();
            ++frames;
        }
        followFrames = frames;
        input.PointerUp(glm::vec2(camera->WorldToScreenPoint(to)));
        for (int i = 0; i < 120; ++i)
            game.runtime.Step();
    }
    state.counters["press_frames"] = pressFrames;
    state.counters["follow_frames"] = followFrames;
}
BENCHMARK(BM_PickLatency)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
