// The main loop: owns the active scene and runs frames in a fixed stage order.
//
// One frame: input hooks -> fixed steps (FixedUpdate, physics hooks, routines waiting for a step) ->
// Start of new components -> Update -> routines due -> tween hooks -> LateUpdate -> render hooks ->
// end-of-frame routines -> deferred destroys -> a requested scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ck {

class Scene;

class Runtime {
public:
    struct Options {
        float frameTime = 1.0f / 60.0f;  // headless frame length
        float fixedDeltaTime = 0.02f;
        float maxDeltaTime = 1.0f / 3.0f;  // a long real frame is cut to this
        int maxFixedStepsPerFrame = 8;
        std::uint64_t seed = 0;
    };
    enum class Stage { Input, Physics, Tweens, Render };
    using SceneBuilder = std::function<void(Scene&)>;
    using HookId = std::uint64_t;

    Runtime();
    explicit Runtime(Options options);
    Runtime(const Runtime&) = delete;
    ~Runtime();

    // The runtime that is running frames (one per process at a time).
    static Runtime* Current();

    const Options& GetOptions() const { return options; }

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Outside a frame the scene is replaced at once; inside one, at the end of the frame.
    void LoadScene(int buildIndex);
    Scene& ActiveScene();
    bool HasScene() const { return scene != nullptr; }

    // Engine layers plug in here (physics steps, tweens, drawing). Hooks run in registration order.
    HookId AddHook(Stage stage, std::function<void()> hook);
    void RemoveHook(HookId id);

    void Step();                   // one frame of the fixed frame time
    void Step(float realSeconds);  // one frame of real time (the window)
    void Run(std::int64_t frames);
    bool InFrame() const { return inFrame; }

private:
    void RunHooks(Stage stage);
    void DoLoad(int buildIndex);

    struct Hook {
        HookId id;
        Stage stage;
        std::function<void()> run;
    };
    Options options;
    std::map<int, std::pair<std::string, SceneBuilder>> builders;
    std::unique_ptr<Scene> scene;
    std::vector<Hook> hooks;
    HookId nextHook = 1;
    double accumulator = 0;
    int pendingLoad = -1;
    bool inFrame = false;
    Runtime* previous = nullptr;
};

// The active scene of the current runtime.
Scene& ActiveScene();

}  // namespace ck
