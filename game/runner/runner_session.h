// The crowd runner as it is played, level after level: a runtime with input, physics and tweens, the
// runner scene with its sound and its screens, and the bot at the screen (or not). Between levels the
// screens take over: the summary advances the stored level index and restarts the runner, the revive
// offer restarts the same level; the session only watches LevelFinished and LevelTransitionFinished.
//
// Headless runs, pictures and the window all step the same session, so the same seed and input give
// the same frames. Uses the preferences store set up by the caller. One session at a time (the runner's
// statics are shared).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/simulated_mediation_network.h"
#include "game/core/event_enums.h"
#include "game/frame/play_session.h"
#include "game/frame/scene_audio_settings.h"
#include "game/runner/runner_settings.h"

namespace ck {

struct RunnerFinished {
    int levelIndex = 0;  // the stored index the level was played at
    LevelResult result = LevelResult::Failed;
    int crowd = 0;  // the crowd's size when it ended
};

class RunnerSession : public LevelSession<RunnerFinished> {
public:
    struct Options {
        std::uint64_t seed = 1;
        bool bot = true;                // the runner bot steers; off, the keys are the player's
        bool botPressesScreens = true;  // the bot also presses the screens' buttons (accept, next level)
        BotAdChoice botAds = BotAdChoice::None;
        std::string dataFile = "runner.json";
        float maxDeltaTime = 1.0f / 3.0f;  // a long real frame is cut to this (Step(seconds))
        // The simulated mediation network; empty: as ads.json sets it up.
        std::optional<SimulatedMediationNetwork::Options> adNetwork;
    };
    using Finished = RunnerFinished;

    // Reads the scene data (runner.json, ads.json and audio.json, and keys.json unless a KeyManager is
    // registered already; bad data throws std::runtime_error with one message), makes a simulated
    // mediation network the current ad SDK for the session's lifetime, and loads the scene.
    explicit RunnerSession(const Options& options);

    const RunnerSettings& Settings() const { return settings; }

private:
    RunnerSettings settings;
    SceneAudioSettings audio;
};

}  // namespace ck
