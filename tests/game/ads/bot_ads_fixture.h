// A game played by its bot with one answer to the rewarded-ad offers (the Case's `choice`): an in-memory
// store past the policy gate, a simulated Android phone (its ads have units to show), the shipped keys
// (without the mediation key for None), and the names of the events delivered.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/prefs_store.h"
#include "engine/platform/runtime_platform.h"
#include "game/analytics/key_manager.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/core/settings_assets.h"
#include "game/frame/play_session.h"

namespace ck::testing {

template <class Case, class Session>
class BotAdsFixture : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        SetCurrentPlatform(RuntimePlatform::Android);
        auto keys = std::make_shared<KeyManager>(SettingsAssets::Load<KeyManager>(KeyManager::FileName));
        if (this->GetParam().choice == BotAdChoice::None) keys->mediationSdk = UniversalKey();
        KeyManager::Install(keys);
        subscriptions += EventProcessed::AddListener(
            this, [this](const EventProcessed& e) { events.emplace_back(e.InnerEvent->TypeName()); });
    }
    void TearDown() override {
        subscriptions.Release();
        session.reset();
        KeyManager::Install(nullptr);
        SetCurrentPlatform(RuntimePlatform::Desktop);
    }
    int Count(const std::string& type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }
    // The session with the case's answer, on a network that fills every request but for Fail.
    void Start() {
        typename Session::Options options;
        options.botAds = this->GetParam().choice;
        SimulatedNetworkOptions network;
        network.fillRate = options.botAds == BotAdChoice::Fail ? 0.0f : 1.0f;
        options.adNetwork = network;
        session = std::make_unique<Session>(options);
    }

    std::unique_ptr<Session> session;
    std::vector<std::string> events;
    Subscriptions subscriptions;
};

}  // namespace ck::testing
