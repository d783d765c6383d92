// The headless runner session: the same seed on the same stored state plays the same levels, and a
// run that stalls says so (status and one line naming what stalled).
#include "game/harness/runner_sim.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/prefs_store.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/core/settings_assets.h"
#include "tests/support/temp_dir.h"

namespace ck {
namespace {

std::string Play(int levels, std::uint64_t seed) {
    RunnerSim::Options options;
    options.levels = levels;
    options.seed = seed;
    std::ostringstream out;
    EXPECT_EQ(RunnerSim::Run(options, out), 0);
    return out.str();
}

void FreshStore() {
    GameState::DiscardDefaultForTesting();
    GameSettings::DiscardDefaultForTesting();
    SetPreferences(PrefsStore::InMemory());
}

TEST(RunnerSimTest, SameSeedSameStoredStateSameLevels) {
    FreshStore();
    const std::string first = Play(4, 7);
    FreshStore();
    const std::string second = Play(4, 7);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.rfind("level 1: ", 0), 0u) << first;

    // The next run goes on from the stored level index.
    const int next = GameState::Default().Get<LevelIndexSavable>()->Value();
    const std::string third = Play(1, 7);
    EXPECT_EQ(third.rfind("level " + std::to_string(next + 1) + ": ", 0), 0u) << third;
}

// The last line before the summary line and the ads line.
std::string StallLine(const std::string& out) {
    const auto ads = out.rfind('\n', out.size() - 2);
    const auto end = out.rfind('\n', ads - 1);
    const auto start = out.rfind('\n', end - 1);
    return out.substr(start + 1, end - start - 1);
}

TEST(RunnerSimTest, ALevelThatDoesNotEndInTimeStallsTheRun) {
    FreshStore();
    RunnerSim::Options options;
    options.levels = 2;
    options.levelTimeLimit = 3.0;
    std::ostringstream out;
    EXPECT_EQ(RunnerSim::Run(options, out), RunnerSim::Stalled);
    EXPECT_EQ(StallLine(out.str()), "level 1: stalled: the level did not end within 3 s of game time")
        << out.str();
}

// With reward progress full after one level, the runner's summary asks for the reward screen, which
// this scene has not got: nothing ever restarts the runner.
TEST(RunnerSimTest, ARequestNothingAnswersAfterALevelStallsTheRun) {
    testing::TempDir dir;
    std::filesystem::copy(SettingsAssets::DataDir(), dir.Path(), std::filesystem::copy_options::recursive);
    nlohmann::json runner = SettingsAssets::ReadJson("runner.json");
    runner["screens"]["summary"]["scoreToRewardProgressMultiplierCurve"] = {{0, 100}};
    std::ofstream(dir / "runner.json") << runner.dump();
    SettingsAssets::SetDataDir(dir.Path());

    FreshStore();
    RunnerSim::Options options;
    options.levels = 3;
    options.screensTimeLimit = 5.0;
    std::ostringstream out;
    const int status = RunnerSim::Run(options, out);
    SettingsAssets::SetDataDir({});
    EXPECT_EQ(status, RunnerSim::Stalled);
    EXPECT_EQ(
        StallLine(out.str()),
        "level 1: stalled after it ended: nothing answered RewardPanelRequested and no screen is up (5 s "
        "of game time)")
        << out.str();
}

}  // namespace
}  // namespace ck
