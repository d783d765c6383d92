// The frame loop, scene loading and prefab instantiation.
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace ck {
namespace {
// Keeps the process-wide pointer to the running runtime and drives its frames. Building a runtime
// resets the shared clock, the fixed-step counter and the random state, and puts it in front of
// the runtime before it. Step advances the clock, then passes control through hooks, scene walks
// and routines, with destroys and a waiting scene load at the end. Scene builders and prefabs work
// inside an assembly scope, so a tree is built before its components awaken. A scene must be
// loaded before the first Step.
Runtime*& CurrentRuntime() {
    static Runtime* current = nullptr;
    return current;
}
}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options o) : options(o) {
    // Runtimes nest like a stack: the destructor restores this pointer, so a later runtime has to
    // be destroyed before an earlier one.
    previous = CurrentRuntime();
    CurrentRuntime() = this;
    // This replaces the whole clock, so the fixed step must be set after it.
    Time::State() = Time::Clock{};
    Time::SetFixedDeltaTime(options.fixedDeltaTime);
    RoutineScheduler::FixedStepCounter() = 0;
    Random::InitState(options.seed);
}

Runtime::~Runtime() {
    // The scene goes while this runtime is still current, because its OnDisable and OnDestroy
    // callbacks may ask for Runtime::Current().
    scene.reset();
    CurrentRuntime() = previous;
}

Runtime* Runtime::Current() {
    return CurrentRuntime();
}

void Runtime::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    builders[buildIndex] = {std::move(name), std::move(builder)};
}

void Runtime::LoadScene(int buildIndex) {
    if (!builders.count(buildIndex))
        throw std::out_of_range("no scene registered with index " + std::to_string(buildIndex));
    // Replacing the scene mid-frame would free it while its own walks are running, so the request
    // waits for the end of Step. A second request in the same frame overwrites the first.
    if (inFrame)
        pendingLoad = buildIndex;
    else
        DoLoad(buildIndex);
}

void Runtime::DoLoad(int buildIndex) {
    auto& [name, builder] = builders.at(buildIndex);
    scene.reset();  // unload first: OnDisable/OnDestroy of the old scene run before the new one builds
    scene = std::make_unique<Scene>(name, buildIndex);
    Log("scene")->debug("loading scene {} '{}'", buildIndex, name);
    // The new scene is already the active one here, so the builder can use ActiveScene(); its
    // components awaken at EndAssembly.
    scene->BeginAssembly();
    builder(*scene);
    scene->EndAssembly();
}

Scene& Runtime::ActiveScene() {
    assert(scene && "no scene loaded");
    return *scene;
}

Runtime::HookId Runtime::AddHook(Stage stage, std::function<void()> hook) {
    hooks.push_back(Hook{nextHook, stage, std::move(hook)});
    return nextHook++;
}

void Runtime::RemoveHook(HookId id) {
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.id == id; }),
                hooks.end());
}

void Runtime::RunHooks(Stage stage) {
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].stage == stage) hooks[i].run();
}

void Runtime::Step() {
    Step(options.frameTime);
}

void Runtime::Step(float realSeconds) {
    assert(scene && "load a scene before stepping");
    inFrame = true;
    auto& clock = Time::State();
    float dt = std::clamp(realSeconds, 0.0f, options.maxDeltaTime);
    clock.frameCount += 1;
    clock.unscaledDeltaTime = dt;
    clock.unscaledTime += dt;
    clock.deltaTime = dt * clock.timeScale;
    clock.time += clock.deltaTime;

    RunHooks(Stage::Input);

    accumulator += clock.deltaTime;
    int steps = 0;
    // With 1/60 s frames and a 0.02 s step, the first frame leaves 0.0167 and runs no step; the
    // second reaches 0.0333, runs one and carries 0.0133 over.
    while (accumulator >= clock.fixedDeltaTime && steps < options.maxFixedStepsPerFrame) {
        accumulator -= clock.fixedDeltaTime;
        ++steps;
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        scene->RunFixedUpdates();
        RunHooks(Stage::Physics);
        ++RoutineScheduler::FixedStepCounter();
        scene->Routines().RunFixedStep(RoutineScheduler::FixedStepCounter());
        clock.inFixedStep = false;
    }
    if (steps == options.maxFixedStepsPerFrame)
        accumulator = std::min<double>(accumulator, clock.fixedDeltaTime);

    // Start comes after the fixed steps and before Update, so a new component gets its first
    // Update in this frame but its first FixedUpdate in a later one.
    scene->RunStarts();
    scene->RunUpdates();
    scene->Routines().RunFrame();
    RunHooks(Stage::Tweens);
    scene->RunLateUpdates();
    RunHooks(Stage::Render);
    scene->Routines().RunEndOfFrame();
    scene->FlushDestroys();
    inFrame = false;
    if (pendingLoad >= 0) {
        int index = pendingLoad;
        pendingLoad = -1;
        DoLoad(index);
    }
}

void Runtime::Run(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i)
        Step();
}

Scene& ActiveScene() {
    assert(Runtime::Current() && "no runtime");
    return Runtime::Current()->ActiveScene();
}

// ---- Prefab ---------------------------------------------------------------------------------------

GameObject& Prefab::Instantiate(Scene& scene, Transform* parent) const {
    scene.BeginAssembly();
    GameObject& root = scene.CreateGameObject(name + "(Clone)", parent);
    if (build) build(root);
    scene.EndAssembly();
    return root;
}

GameObject& Prefab::Instantiate(Scene& scene, glm::vec3 position, glm::quat rotation,
                                Transform* parent) const {
    scene.BeginAssembly();
    GameObject& root = scene.CreateGameObject(name + "(Clone)", parent);
    if (build) build(root);
    // The pose is set after build, so it wins over what build gave the root, and before
    // EndAssembly, so Awake already sees it unless an outer scope is still open.
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    scene.EndAssembly();
    return root;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    return prefab.Instantiate(ActiveScene(), parent);
}

GameObject& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Transform* parent) {
    return prefab.Instantiate(ActiveScene(), position, rotation, parent);
}

}  // namespace ck
