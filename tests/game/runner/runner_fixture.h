// A headless runner scene for tests: the shipped runner.json (adjustable before building), real
// physics and input, an in-memory store, and the sound output and haptics recorded.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/publisher_analytics.h"
#include "engine/platform/services.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/runner/game_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/main_character.h"
#include "game/runner/main_member.h"
#include "game/runner/runner_scene.h"
#include "game/runner/tile.h"

namespace ck::testing {

class RunnerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        previousAudio = AudioDevice::Install(audio);
        previousHaptics = Services::Set<Haptics>(haptics);
        previousPublisher = Services::Set<PublisherAnalytics>(publisher);
        GameManager::gameOn = true;
        HomePanelRush::isShown = true;
        Input::Install(runtime);
        Physics::Install(runtime);
        settings = RunnerSettings::Load();
        subscriptions += LevelFinished::AddListener(this, [this](const LevelFinished& e) {
            finished.push_back({e.LevelResult, Time::TimeSinceStart()});
        });
    }

    void TearDown() override {
        subscriptions.Release();
        AudioDevice::Install(previousAudio);
        Services::Set<Haptics>(previousHaptics);
        Services::Set<PublisherAnalytics>(previousPublisher);
        HomePanelRush::isShown = true;
        GameManager::gameOn = true;
    }

    // Builds the scene from `settings` and runs its first frame (the crowd of one, the first tile).
    void Build() {
        runtime.RegisterScene(0, "Runner", [this](Scene& scene) { BuildRunnerScene(scene, settings); });
        runtime.LoadScene(0);
        prefabs = RunnerPrefabs::Make(settings);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step();
    }
    // Steps until `seconds` of game time have passed.
    void StepFor(float seconds) {
        const float end = Time::TimeSinceStart() + seconds;
        while (Time::TimeSinceStart() < end)
            runtime.Step();
    }

    Scene& scene() { return runtime.ActiveScene(); }
    MainCharacter& character() { return *MainCharacter::Instance; }
    GameManager& manager() { return *GameManager::instance; }

    // How many times a clip of the feedback table (runner.json) has been played.
    int Plays(const std::string& clip) const {
        const auto& plays = audio->Plays();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.clip == clip; }));
    }

    // A tile built from the scene's recipe, away from the track, laid out as tile `id`.
    Tile& LaidOutTile(int id, glm::vec3 at = {100.0f, 0.0f, 0.0f}) {
        Tile& tile = *prefabs.tile.Instantiate(scene(), at, glm::quat(1, 0, 0, 0)).GetComponent<Tile>();
        tile.Init(id);
        return tile;
    }

    struct Finish {
        LevelResult result;
        float time;
    };

    Runtime runtime;
    RunnerSettings settings;
    RunnerPrefabs prefabs;
    std::shared_ptr<NullAudioDevice> audio = std::make_shared<NullAudioDevice>();
    std::shared_ptr<HeadlessHaptics> haptics = std::make_shared<HeadlessHaptics>();
    std::vector<Finish> finished;
    std::shared_ptr<LocalPublisherAnalytics> publisher = std::make_shared<LocalPublisherAnalytics>();

private:
    std::shared_ptr<AudioDevice> previousAudio;
    std::shared_ptr<Haptics> previousHaptics;
    std::shared_ptr<PublisherAnalytics> previousPublisher;
    Subscriptions subscriptions;
};

}  // namespace ck::testing
