// The screens that close a level, on top of the screen scene: a feedback table that tells the button
// and reward-open feedbacks apart, the fields of the records these screens raise, a runner's game
// manager that notes each restart, and a clock in frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/publisher_analytics.h"
#include "engine/platform/services.h"
#include "game/runner/game_manager.h"
#include "tests/game/ui/screen_fixture.h"

namespace ck::testing {

class LevelEndTest : public ScreenTest {
protected:
    // The haptic each feedback of these screens stands for in the table below.
    static constexpr VibrationType kButtonHaptic = VibrationType::Selection;
    static constexpr VibrationType kRewardOpenHaptic = VibrationType::HeavyImpact;

    void SetUp() override {
        ScreenTest::SetUp();
        auto table = std::make_shared<FeedbackPlacementData>();
        table->feedbacks = {FeedbackEventData{FeedbackEventType::UIBUtton, kButtonHaptic, nullptr},
                            FeedbackEventData{FeedbackEventType::RewardOpen, kRewardOpenHaptic, nullptr}};
        // Created last, so it is the scene's manager.
        Make<FeedbackEventManager>(runtime.ActiveScene().CreateGameObject("LevelEndFeedback"),
                                   [&](FeedbackEventManager& m) { m.feedbackPlacementData = table; });

        subscriptions +=
            PauseToggled::AddListener(this, [this](const PauseToggled& e) { paused.push_back(e.IsPaused); });
        subscriptions += AdRequested::AddListener(this, [this](const AdRequested& e) {
            EXPECT_EQ(e.AdType, AdType::Rewarded);
            EXPECT_TRUE(e.IgnoreNoAds);
            adRequests.push_back(e.SourceId);
        });
        subscriptions +=
            AdLureShown::AddListener(this, [this](const AdLureShown& e) { adLures.push_back(e.SourceId); });
        subscriptions += VibrationRequested::AddListener(
            this, [this](const VibrationRequested& e) { haptics.push_back(e.VibrationType); });
        subscriptions += RatingSubmitted::AddListener(
            this, [this](const RatingSubmitted& e) { ratings.push_back(e.Rating); });
        // What the runner had done by the time the home screen is told to come back.
        subscriptions += LevelTransitionFinished::AddListener(this, [this](const LevelTransitionFinished&) {
            restartsAtTransitionFinished.push_back(publisher->Calls().size() - callsBefore);
        });
        previousPublisher = Services::Set<PublisherAnalytics>(publisher);
    }

    void TearDown() override {
        subscriptions.Release();
        Services::Set<PublisherAnalytics>(previousPublisher);
        GameManager::gameOn = true;
        ScreenTest::TearDown();
    }

    // A runner's game manager with nothing to build: InitGame only reports the game start and sets the
    // game on, which is enough to see when it ran.
    GameManager& MakeGameManager() {
        GameManager& manager = Make<GameManager>(runtime.ActiveScene().CreateGameObject("GameManager"));
        runtime.Step();
        GameManager::gameOn = false;
        callsBefore = publisher->Calls().size();
        return manager;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step();
    }

    void ClearRecords() {
        events.clear();
        paused.clear();
        adRequests.clear();
        adLures.clear();
        haptics.clear();
        ratings.clear();
        restartsAtTransitionFinished.clear();
    }

    std::size_t Haptics(VibrationType type) const {
        std::size_t n = 0;
        for (VibrationType t : haptics)
            n += t == type ? 1 : 0;
        return n;
    }

    // The recorded type names restricted to `names`, in order.
    std::vector<std::string> Only(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            for (const auto& n : names)
                if (e == n) out.push_back(e);
        return out;
    }

    std::vector<bool> paused;             // PauseToggled.IsPaused
    std::vector<std::string> adRequests;  // AdRequested.SourceId
    std::vector<std::string> adLures;     // AdLureShown.SourceId
    std::vector<VibrationType> haptics;   // VibrationRequested
    std::vector<int> ratings;             // RatingSubmitted.Rating
    std::vector<std::size_t>
        restartsAtTransitionFinished;  // game starts reported, per LevelTransitionFinished
    std::size_t callsBefore = 0;
    std::shared_ptr<LocalPublisherAnalytics> publisher = std::make_shared<LocalPublisherAnalytics>();
    std::shared_ptr<PublisherAnalytics> previousPublisher;
};

}  // namespace ck::testing
