// A headless box scene for tests: the shipped box.json (adjustable before building), real physics and
// input, an in-memory store, and what the bus delivered.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs_store.h"
#include "game/boxpack/box.h"
#include "game/boxpack/box_scene.h"
#include "game/boxpack/game_controller.h"
#include "game/boxpack/item.h"
#include "game/boxpack/item_spawner.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/core/settings_assets.h"
#include "game/runner/home_panel_rush.h"

namespace ck::testing {

class BoxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        HomePanelRush::isShown = true;
        ItemSpawner::items.clear();
        Input::Install(runtime);
        Physics::Install(runtime);
        settings = BoxSettings::Load();
        subscriptions += LevelFinished::AddListener(this, [this](const LevelFinished& e) {
            const auto& score = ScoreAdded::Last();
            finished.push_back({e.LevelIndex, score ? score->TotalScore : -1, Time::TimeSinceStart()});
        });
    }
    void TearDown() override {
        subscriptions.Release();
        ItemSpawner::items.clear();
        SettingsAssets::Remove("ItemCollection");
    }

    // Builds the scene from `settings` (with `extra` added before the controller wakes) and runs its
    // first frame, which spawns the stored level.
    void Build(std::function<void(Scene&)> extra = {}) {
        runtime.RegisterScene(0, "Box", [this, extra](Scene& scene) {
            BuildBoxScene(scene, settings);
            if (extra) extra(scene);
            StartBoxGame(scene);
        });
        runtime.LoadScene(0);
        runtime.Step();
        box = scene().FindObjectOfType<Box>();
        spawner = scene().FindObjectOfType<ItemSpawner>();
        ASSERT_TRUE(box && spawner);
    }
    Scene& scene() { return runtime.ActiveScene(); }
    bool Settle(float seconds = 15.0f) {
        Frames(60);
        return Until([&] { return Settled(); }, seconds);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step();
    }
    // Steps until `done` or `seconds` of game time have passed; returns whether it came true.
    bool Until(const std::function<bool()>& done, float seconds) {
        const float end = Time::TimeSinceStart() + seconds;
        while (!done()) {
            if (Time::TimeSinceStart() > end) return false;
            runtime.Step();
        }
        return true;
    }
    std::vector<Item*> Items() const {
        std::vector<Item*> out;
        for (const Ref<Item>& r : ItemSpawner::items)
            if (Item* item = r.Get()) out.push_back(item);
        return out;
    }
    // Every active item at rest (give the drop a moment first: a dropped item starts at rest too).
    bool Settled() const {
        for (const Item* item : Items()) {
            const auto* body = item->GetGameObject().GetComponent<Rigidbody>();
            if (item->GetGameObject().ActiveInHierarchy() && body && glm::length(body->Velocity()) > 0.3f)
                return false;
        }
        return true;
    }
    // Puts an item at rest just above the middle of the box, to fall in.
    void DropIntoBox(Item& item) {
        auto* body = item.GetGameObject().GetComponent<Rigidbody>();
        item.GetTransform().SetPosition(box->GetTransform().Position() + glm::vec3(0.0f, 1.2f, 0.0f));
        item.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }

    struct Finish {
        int levelIndex;
        int score;
        float time;
    };
    Runtime runtime;
    BoxSettings settings;
    Box* box = nullptr;
    ItemSpawner* spawner = nullptr;
    std::vector<Finish> finished;
    Subscriptions subscriptions;
};

}  // namespace ck::testing
