// The runner's look in runner.json: colours as a colour picker writes them, and bad values stop loading
// with one message naming the file, the field and what was expected.
#include "game/runner/runner_look.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/settings_assets.h"
#include "game/runner/runner_settings.h"
#include "tests/support/data_file_test.h"
#include "tests/support/temp_dir.h"

namespace ck {
namespace {

using nlohmann::json;

// Loads the shipped runner settings with one value replaced, added or removed, and checks either
// the parsed colour or the error text. SetUp reads the shipped document once; each Load changes a
// fresh copy of it, writes that to a temporary data directory and runs the real loader there. The
// data directory is shared static state, so TearDown resets it before the temporary directory goes
// away with the fixture.
class RunnerLookTest : public ::testing::Test {
protected:
    void SetUp() override { shipped = SettingsAssets::ReadJson("runner.json"); }
    void TearDown() override { SettingsAssets::SetDataDir({}); }

    // The shipped document with one change: `value` at `pointer`, or the member removed for null.
    RunnerSettings Load(const char* pointer, const json& value) {
        json doc = shipped;
        const json::json_pointer at(pointer);
        // A null stands for removal, so a literal null cannot be tested as a value. Removal is by
        // key, so the parent must be an object. Assigning to a pointer that does not exist creates
        // the member, which is how the unknown "shade" gets into the document.
        if (value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = value;
        // The other data files are copied on the first call only, with "screens" as the sign that
        // this was done. The changed runner.json is written afterwards, so the copy cannot replace
        // it.
        if (!std::filesystem::exists(dir / "screens")) testing::CopyShippedData(dir.Path());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the loader opens it.
        std::ofstream(dir / "runner.json") << doc.dump();
        SettingsAssets::SetDataDir(dir.Path());
        return RunnerSettings::Load("runner.json");
    }

    json shipped;
    testing::TempDir dir;
};

TEST_F(RunnerLookTest, ColoursReadAsWrittenWithOptionalAlpha) {
    struct Case {
        const char* text;
        glm::vec4 color;
    };
    // Each pair of hex digits is divided by 255: "80" is 128, giving 128/255, and an alpha of "40"
    // is 64/255. Six digits mean alpha 1, and letter case does not matter.
    const Case cases[] = {
        {"#FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"#ff800040", {1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}},
        {"#00000000", {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const RunnerSettings s = Load("/look/runners/crowd/body", c.text);
        // An exact comparison, so the parser must arrive at the same floats as the divisions in
        // the table.
        EXPECT_EQ(s.look.crowdBody, c.color) << c.text;
    }
}

TEST_F(RunnerLookTest, BadValuesNameTheFileFieldAndExpectation) {
    struct Case {
        const char* pointer;
        json value;  // null: the member is removed
        const char* message;
    };
    // Messages are matched as substrings, so some cases give only the beginning. A path such as
    // /look/sparkles/colors/1 is reported as look.sparkles.colors[1], and fog [100, 50] fails
    // because its end lies before its start.
    const Case cases[] = {
        {"/look/track/floor", "#12345",
         R"(runner.json: look.track.floor: expected a colour "#rrggbb" or "#rrggbbaa", got "#12345")"},
        {"/look/track/floor", "#GG0000", "runner.json: look.track.floor: expected a colour"},
        {"/look/track/floor", 0xFFFFFF, "runner.json: look.track.floor: expected a colour"},
        {"/look/world/fog", json::array({100, 50}),
         "runner.json: look.world.fog: expected [start, end] with end beyond start, got [100,50]"},
        {"/look/smoke/colors", json::array(),
         "runner.json: look.smoke.colors: expected an array of 1 to 16 colours"},
        {"/look/sparkles/colors/1", "pink", "runner.json: look.sparkles.colors[1]: expected a colour"},
        {"/look/sparkles/rate", json(),
         "runner.json: look.sparkles.rate: expected a value (the member is missing)"},
        {"/look/runners/crowd/shade", "#FFFFFF",
         "runner.json: look.runners.crowd.shade: expected no such member"},
        {"/look/runners/scale", 0, "runner.json: look.runners.scale: expected a number in [0.2, 3], got 0"},
        {"/look/finish/sparklingMembers", 2.5,
         "runner.json: look.finish.sparklingMembers: expected a whole number"},
        {"/camera/pitch", 95, "runner.json: camera.pitch: expected a number in [-89, 89], got 95"},
        {"/camera/fieldOfView", json(),
         "runner.json: camera.fieldOfView: expected a value (the member is missing)"},
    };
    for (const Case& c : cases) {
        // Stays empty when loading succeeds, and then the search below finds nothing and the case
        // fails.
        std::string error;
        try {
            Load(c.pointer, c.value);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.pointer << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

}  // namespace
}  // namespace ck
