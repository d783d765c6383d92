// The crowd runner as it is played, level after level: a runtime with input and physics, the runner
// scene (with the bot at the keys, or not), and what the screens will do between levels.
//
// Between levels it stands in for the screens: a completed level moves the stored level index up by
// one at once; ScreenFrames frames (about a second) go by for the level summary or the revive offer;
// then the runner restarts (GameManager::InitGame), LevelTransitionFinished is raised, the home screen
// counts as shown again and the player's play tap raises LevelStartRequested. The restart happens after
// the last of those frames, outside any frame.
//
// Headless runs, pictures and the window all step the same session, so the same seed and input give
// the same frames. Uses the preferences store set up by the caller. One session at a time (the runner's
// statics are shared).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "game/core/event_enums.h"
#include "game/scenes/runner_settings.h"
#include "game/scenes/scene_audio_settings.h"

namespace ck {

class RunnerSession {
public:
    static constexpr int ScreenFrames = 60;

    struct Options {
        std::uint64_t seed = 1;
        bool bot = true;  // the runner bot steers; off, the keys are the player's
        bool botPressesScreens = true;  // the bot also presses the screens' buttons (the policy's accept)
        std::string dataFile = "runner.json";
        float maxDeltaTime = 1.0f / 3.0f;  // a long real frame is cut to this (Step(seconds))
    };
    struct Finished {
        int levelIndex = 0;  // the stored index the level was played at
        LevelResult result = LevelResult::Failed;
        int crowd = 0;  // the crowd's size when it ended
    };

    // Reads the scene data (runner.json and audio.json; bad data throws std::runtime_error with one
    // message) and loads the scene.
    explicit RunnerSession(const Options& options);
    ~RunnerSession();
    RunnerSession(const RunnerSession&) = delete;
    RunnerSession& operator=(const RunnerSession&) = delete;

    // One frame of the fixed frame time (1/60 s), or of real time.
    void Step();
    void Step(float realSeconds);

    // The level that ended in the last Step; empty in every other frame.
    const std::optional<Finished>& JustFinished() const { return justFinished; }
    // True from the end of a level until the runner restarts.
    bool BetweenLevels() const { return screenFrames >= 0; }

    Runtime& GetRuntime() { return *runtime; }
    const RunnerSettings& Settings() const { return settings; }

private:
    void AfterStep();
    void Restart();

    RunnerSettings settings;
    SceneAudioSettings audio;
    std::unique_ptr<Runtime> runtime;
    std::optional<Finished> pending;  // set by the LevelFinished listener during a frame
    std::optional<Finished> justFinished;
    int screenFrames = -1;  // frames since the level ended; -1 while a level runs
};

}  // namespace ck
