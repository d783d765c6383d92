// The runner's scene data: the shipped file loads; a bad one stops with one message naming the file,
// the field and what was expected.
#include "game/runner/runner_settings.h"

#include <filesystem>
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

// Loads the runner's data from JSON and checks both outcomes: the shipped document gives usable
// values, and damaged ones stop with a short message that leads to the field at fault. Bad input
// goes in by two routes, LoadErrorWith for a change to one member of the shipped document and
// LoadError for a whole text, and both give back the message to compare. The final check puts a
// folder in place of the data file, so nothing after it in that test can load the file.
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
    // Sampled at whole level indices, where the length has to be a whole number. Equal neighbours
    // are allowed, so a plateau passes.
    for (int level = 0; level < 30; ++level) {
        const float length = s.lvLength.Evaluate(static_cast<float>(level));
        EXPECT_FLOAT_EQ(length, std::round(length));
        EXPECT_GE(length, previous);
        previous = length;
    }
    // A constant curve would pass every check in the loop; this one asks for real growth between
    // level 0 and level 29.
    EXPECT_GT(previous, s.lvLength.Evaluate(0));
}

TEST_F(RunnerSettingsTest, BadDataNamesFileFieldAndExpectation) {
    struct Case {
        const char* pointer;  // where the shipped document is changed
        json value;           // null: the member is removed
        const char* message;
    };
    // In the second lvLength case both keys are whole, yet the curve between them is not: it eases
    // from 8 to 12 over four levels, so at level 1 the eased share is 3 * 0.25^2 - 2 * 0.25^3 =
    // 0.15625, and 8 + 4 * 0.15625 = 8.625. Checking the keys alone would let this through.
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
        {"/screens/canvases", json::array(),
         "runner.json: screens.canvases: expected an array of 1 to 64 canvases"},
        {"/screens/canvases/0/screens", "home",
         "runner.json: screens.canvases[0].screens: expected an array of 0 to 64 layout names, got \"home\""},
        {"/screens/canvases/0/screens/0", "",
         "runner.json: screens.canvases[0].screens[0]: expected a non-empty string"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadErrorWith(c.pointer, c.value);
        // Matches anywhere in the error, so an entry may leave out the file name or break off
        // before a long limit, as the one for initialLevel does.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.pointer << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    // Text cut off in the middle cannot be made by changing a parsed document, so it goes in
    // whole.
    EXPECT_NE(LoadError("{\"speedBase\": ").find("runner.json: not valid JSON"), std::string::npos);
}

// What the grammar allows but the game cannot hold: each stops with the file and the field named, at
// once, and without undefined casts (the sanitized build runs this too).
TEST_F(RunnerSettingsTest, DataBeyondWhatTheGameHoldsNamesFileAndField) {
    // Dumped without spaces, which is the form the key below is searched in. The shipped speedBase
    // has to print as 8: if the key is not found, replace throws std::out_of_range.
    const std::string shipped8 = shipped.dump();
    // The number is spliced in as text because 1e309 is beyond a double and could not be held in a
    // json value.
    const auto withSpeed = [&](const std::string& number) {
        std::string text = shipped8;
        const std::string key = "\"speedBase\":8";
        text.replace(text.find(key), key.size(), "\"speedBase\":" + number);
        return text;
    };
    // 50000 arrays inside each other: far past the limit of 64, and deep enough to strain a reader
    // that recurses once per level.
    const std::string deep = "{\"speedBase\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // the start of the message
    };
    // An empty text marks a case that takes its data from the curves below instead.
    const Case cases[] = {
        {"nesting", deep, "runner.json: speedBase[0][0]"},
        {"a double's range", withSpeed("1e309"), "runner.json: speedBase: expected a number, got 1e309"},
        {"a float's range", withSpeed("1e300"),
         "runner.json: speedBase: expected a number in [0.5, 50], got 1e+300"},
        {"a level key far out", "",
         "runner.json: lvLength: expected key times that are level indices in [0, 10000], "
         "got 2.1e+09 at key 1"},
        {"a key beyond int", "", "runner.json: lvLength: expected key times that are level indices"},
        {"a key value beyond float", "",
         "runner.json: lvLength[0][1]: expected a number within a float's range"},
    };
    // Each curve passes a different bound. 2.1e9 still fits a 32-bit int, whose largest value is
    // 2147483647, but is no level index; 4294967296 is 2^32 and does not fit; 1e300 fits a double
    // but not a float.
    const json curves[] = {json::array({json::array({0, 8, 0, 0}), json::array({2.1e9, 8, 0, 0})}),
                           json::array({json::array({0, 8}), json::array({4294967296.0, 8})}),
                           json::array({json::array({0, 1e300})})};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Case 3 takes curve 0, case 4 curve 1 and case 5 curve 2. This holds only while exactly
        // three text cases come first, so a new text case means changing the 3.
        const std::string error =
            c.text.empty() ? LoadErrorWith("/lvLength", curves[i - 3]) : LoadError(c.text);
        // Searching backwards from position 0 can match only at the very start, so the error must
        // begin with the message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_LT(error.size(), 400u) << "one short line";
    }
    EXPECT_NE(LoadError(deep).find("expected at most 64 arrays and objects nested in each other"),
              std::string::npos);

    // A folder where the file should be.
    std::filesystem::remove(dir / file);
    // The file has to go first, since a directory cannot be created under a name that a file
    // holds.
    std::filesystem::create_directory(dir / file);
    try {
        (void)RunnerSettings::Load(file);
        // Records a failure without throwing, so the handler below does not swallow it.
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("runner.json: is a folder, not a data file"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace ck
