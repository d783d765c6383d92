// The box game as it is played, level after level: a runtime with input, physics and tweens, the box
// scene with its services (ads, analytics), its sound and its screens, and the bot at the pointer (or not).
// Between levels the screens take over: the summary advances the stored level index, the curtain brings the
// home screen back, and its play button starts the next level; the session watches LevelFinished and
// LevelStarted.
//
// Headless runs, pictures and the window all step the same session, so the same seed and input give
// the same frames. Uses the preferences store set up by the caller. One session at a time (the box
// game's statics are shared).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/simulated_mediation_network.h"
#include "game/ads/ads_settings.h"
#include "game/boxpack/box_settings.h"
#include "game/frame/play_session.h"
#include "game/frame/scene_audio_settings.h"

namespace ck {

struct BoxFinished {
    int levelIndex = 0;  // the stored index the level was played at
    int score = 0;
    int pairs = 0;        // pairs packed
    int wrongThrows = 0;  // items the box spat out
    int goldBars = 0;     // items turned into gold
};

class BoxSession : public LevelSession<BoxFinished> {
public:
    struct Options {
        std::uint64_t seed = 1;
        bool bot = true;                // the bot plays; off, the pointer is the player's
        bool botPressesScreens = true;  // the bot also presses the screens' buttons
        BotAdChoice botAds = BotAdChoice::None;
        std::string dataFile = "box.json";
        float maxDeltaTime = 1.0f / 3.0f;
        // The simulated mediation network; empty: as ads.json sets it up.
        std::optional<SimulatedMediationNetwork::Options> adNetwork;
    };
    using Finished = BoxFinished;

    // Reads the scene data (box.json, ads.json and audio.json, and keys.json unless a KeyManager is
    // registered already; bad data throws std::runtime_error with one message), makes a simulated
    // mediation network the current ad SDK for the session's lifetime, and loads the scene.
    explicit BoxSession(const Options& options);
    ~BoxSession() override;

    const BoxSettings& Settings() const { return settings; }

private:
    BoxSettings settings;
    AdsSettings ads;
    SceneAudioSettings audio;
};

}  // namespace ck
