// The simulated network: initialisation after its delay, fill, the ad on screen with its countdown,
// reward and close, game time standing still behind it, and notifications on the next advance.
#include "engine/platform/simulated_mediation_network.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace ck {
namespace {

// Drives the network by hand: time passes only through Advance, and each listener writes a word to
// the log. A test can thus check which notifications came and in what order, without waiting.
class SimulatedNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ad is drawn into the active scene, so an empty one has to be loaded before any ad is
        // shown.
        runtime.RegisterScene(0, "ads", [](Scene&) {});
        runtime.LoadScene(0);
    }
    std::unique_ptr<SimulatedMediationNetwork> Network(float fillRate) {
        SimulatedNetworkOptions options;
        // The tests step just short of these times and then just past them: 1 s to initialise, 0.5
        // s to load and 3 s of countdown. A fill rate of 1 always yields an ad and 0 never does.
        options.initDelay = 1.0f;
        options.loadLatency = 0.5f;
        options.fillRate = fillRate;
        options.rewardedSeconds = 3.0f;
        auto network = std::make_unique<SimulatedMediationNetwork>(options);
        network->AddInitializedListener([this] { log.push_back("initialised"); });
        network->AddRewardedLoadFailedListener(
            [this](const std::string&, int error) { log.push_back("failed " + std::to_string(error)); });
        network->AddRewardedHiddenListener([this](const std::string&) { log.push_back("hidden"); });
        network->AddRewardedRewardReceivedListener(
            [this](const std::string&, const std::string&, int) { log.push_back("reward"); });
        return network;
    }
    // Advances in frames of 0.1 s.
    void Advance(SimulatedMediationNetwork& network, float seconds) {
        // Adding 0.1f repeatedly gathers rounding errors, and the small margin stops a sum that
        // falls just short of the target from adding an extra frame. For 0.9 s this gives nine
        // frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f)
            network.Advance(0.1f);
    }
    bool AdOnScreen() { return UiLocator::Find(runtime.ActiveScene(), "SimulatedAd") != nullptr; }

    Runtime runtime;
    std::vector<std::string> log;
};

TEST_F(SimulatedNetworkTest, InitialisesAfterItsDelayAndOnlyWithAKey) {
    auto network = Network(1.0f);
    network->Initialize();
    // Twice the initialisation delay, so the silence comes from the missing key and not from
    // stopping too early.
    Advance(*network, 2.0f);
    EXPECT_TRUE(log.empty()) << "no key, no start";
    network->SetSdkKey("key");
    network->Initialize();
    // 0.9 s is short of the delay of 1 s; the 0.2 s after it bring the total to 1.1 s.
    Advance(*network, 0.9f);
    EXPECT_FALSE(network->IsInitialized());
    Advance(*network, 0.2f);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(log, std::vector<std::string>{"initialised"});
}

TEST_F(SimulatedNetworkTest, ANetworkWithoutFillReportsNoFillAfterTheLatency) {
    auto network = Network(0.0f);
    network->SetSdkKey("key");
    network->Initialize();
    Advance(*network, 1.1f);
    network->LoadRewarded("unit");
    // 0.4 s is within the latency of 0.5 s, so the log still holds only "initialised". The next
    // 0.2 s take it past.
    Advance(*network, 0.4f);
    EXPECT_EQ(log.size(), 1u);
    Advance(*network, 0.2f);
    EXPECT_EQ(log.back(), "failed " + std::to_string(AdLoadError::NoFill));
    EXPECT_FALSE(network->IsRewardedReady("unit"));
    EXPECT_EQ(network->Units().at(0).failures, 1);
}

TEST_F(SimulatedNetworkTest, ARewardedAdCountsDownRewardsThenCloses) {
    auto network = Network(1.0f);
    network->SetSdkKey("key");
    network->Initialize();
    Advance(*network, 1.1f);
    network->LoadRewarded("unit");
    Advance(*network, 0.6f);
    ASSERT_TRUE(network->IsRewardedReady("unit"));
    log.clear();

    // The time scale is global, so it is set to a known value that closing the ad must restore.
    Time::SetTimeScale(1.0f);
    network->ShowRewarded("unit", "Revive");
    EXPECT_TRUE(AdOnScreen());
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the game stands still behind the ad";
    EXPECT_FALSE(network->IsRewardedReady("unit")) << "the ad is used up";
    EXPECT_FALSE(network->PressClose()) << "no close button during the countdown";
    // 2.9 s of the 3 s countdown. The ad still has to count down while the game's time scale is 0,
    // so it runs on the time given to Advance.
    Advance(*network, 2.9f);
    EXPECT_TRUE(log.empty());
    Advance(*network, 0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"reward"});
    EXPECT_NE(UiLocator::Find(runtime.ActiveScene(), "AdClose"), nullptr);
    EXPECT_TRUE(network->PressClose());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"reward"})
        << "the hidden notification waits for the next advance";
    // The game resumes as soon as the ad closes, but listeners hear of it only on this advance.
    network->Advance(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"reward", "hidden"}));
    runtime.Step();  // the deferred destroy
    EXPECT_FALSE(AdOnScreen());
}

TEST_F(SimulatedNetworkTest, SkippingARewardedAdClosesItWithoutTheReward) {
    auto network = Network(1.0f);
    network->SetSdkKey("key");
    network->Initialize();
    Advance(*network, 1.1f);
    network->LoadRewarded("unit");
    Advance(*network, 0.6f);
    log.clear();
    network->ShowRewarded("unit", "MultiplyCurrency");
    Advance(*network, 1.0f);
    // Skipped after 1 s of the 3 s countdown, so the reward has not been earned.
    EXPECT_TRUE(network->PressSkip());
    // Runs well beyond the original end of the countdown, to show that the reward does not arrive
    // late.
    Advance(*network, 5.0f);
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
    std::vector<std::string> lines = network->DiagnosticLines();
    // The diagnostics say that a key is set without printing it.
    EXPECT_EQ(lines.at(0), "SDK key: set");
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("unit\""), std::string::npos) << line;
}

}  // namespace
}  // namespace ck
