// The runner's scene data: the shipped file loads; a bad one stops with one message naming the file,
// the field and what was expected.
#include "game/runner/runner_settings.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/settings_assets.h"
#include "tests/support/data_file_test.h"

namespace ck {
namespace {

using nlohmann::json;

class RunnerSettingsTest : public testing::DataFileTest<RunnerSettings> {
protected:
    RunnerSettingsTest() : DataFileTest("runner.json") {}
};

TEST_F(RunnerSettingsTest, ShippedDataLoads) {
    const RunnerSettings s = RunnerSettings::Load();
    EXPECT_GT(s.speedBase, 0.0f);
    EXPECT_FALSE(s.feedback.feedbacks.empty());
    // Levels get longer, in whole tiles.
    float previous = 0;
    for (int level = 0; level < 30; ++level) {
        const float length = s.lvLength.Evaluate(static_cast<float>(level));
        EXPECT_FLOAT_EQ(length, std::round(length));
        EXPECT_GE(length, previous);
        previous = length;
    }
    EXPECT_GT(previous, s.lvLength.Evaluate(0));
}

TEST_F(RunnerSettingsTest, BadDataNamesFileFieldAndExpectation) {
    struct Case {
        const char* pointer;  // where the shipped document is changed
        json value;           // null: the member is removed
        const char* message;
    };
    const Case cases[] = {
        {"/speedBase", -1, "runner.json: speedBase: expected a number in [0.5, 50], got -1"},
        {"/speedBase", "fast", "runner.json: speedBase: expected a number"},
        {"/lvWaveDistance", 2.5, "runner.json: lvWaveDistance: expected a whole number in [0, 1000]"},
        {"/lvLength", json::array({json::array({0, 10.5})}),
         "runner.json: lvLength: expected a whole number of tiles"},
        {"/lvLength", json::array({json::array({0, 8}), json::array({4, 12})}),
         "lvLength: expected a whole number of tiles from 1 to 10000 at every level index, got 8.625 at "
         "level index 1"},
        {"/lvLength", json::array({json::array({0, 0})}),
         "runner.json: lvLength: expected a whole number of tiles"},
        {"/character/lane", 3, "runner.json: character.lane: expected a whole number in [0, 2], got 3"},
        {"/character/position", json::array({0, 0, -8}),
         "runner.json: character.position[2]: expected a z in [-7, 3)"},
        {"/tile/speedTriggers/speedMultiplierTarget", json(),
         "runner.json: tile.speedTriggers.speedMultiplierTarget: "
         "expected a value (the member is missing)"},
        {"/tile/enemyGroups/x", json::array({0, 1}),
         "runner.json: tile.enemyGroups.x: expected an array of 3 numbers"},
        {"/tile/rocket/active", 1, "runner.json: tile.rocket.active: expected true or false"},
        {"/camera/zoom", 2, "runner.json: camera.zoom: expected no such member"},
        {"/feedback/feedbacks/0/vibrationType", "Buzz",
         "runner.json: feedback.feedbacks[0].vibrationType: expected a "
         "vibration type name"},
        {"/screens/style/primary", "green",
         "runner.json: screens.style.primary: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"green\""},
        {"/screens/summary/scoreToRewardProgressMultiplierCurve", json::array({json::array({0, -1})}),
         "runner.json: screens.summary.scoreToRewardProgressMultiplierCurve: expected a multiplier in [0, "
         "100]"},
        {"/screens/rate/initialLevel", 0,
         "runner.json: screens.rate.initialLevel: expected a whole number in [1, "},
    };
    for (const Case& c : cases) {
        const std::string error = LoadErrorWith(c.pointer, c.value);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.pointer << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    EXPECT_NE(LoadError("{\"speedBase\": ").find("runner.json: not valid JSON"), std::string::npos);
}

}  // namespace
}  // namespace ck
