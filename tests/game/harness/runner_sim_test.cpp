// The headless runner session: the same seed on the same stored state plays the same levels.
#include "game/harness/runner_sim.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/prefs_store.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"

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

}  // namespace
}  // namespace ck
