// The effect settings' data file: the shipped one loads; a bad one stops with one message naming the
// file, the field and what was expected.
#include "game/rendering/mobile_postprocessing_settings.h"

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

// The base class is given the file name and supplies the shipped document, a directory to write
// changed copies into, and the helpers that return a load's error text.
class PostprocessDataTest : public testing::DataFileTest<MobilePostprocessingSettings> {
protected:
    PostprocessDataTest() : DataFileTest("postprocess.json") {}
};

TEST_F(PostprocessDataTest, AFileReadsIntoEveryRecord) {
    json doc = shipped;
    // Assigning replaces the whole record, so every member has to be listed: the loader refuses a
    // missing one. The threshold of 0.25 is the lowest value allowed.
    doc["bloomSettings"] = {
        {"enabled", true}, {"quality", "High"}, {"intensity", 3}, {"offset", 2}, {"threshold", 0.25}};
    // Iterations at 10 and downsample at 1 sit on the ends of their ranges, which shows that the
    // limits themselves are accepted.
    doc["blurSettings"] = {{"enabled", true}, {"iterations", 10}, {"offset", 0}, {"downsample", 1}};
    doc["vignetteSettings"]["color"] = {0.25, 0.5, 0.75, 1};
    // The JSON value is a double, and 0.01 is slightly more than 0.01f, which is about
    // 0.0099999998. A check against the bare float limit would refuse it.
    doc["outlineSettings"]["threshold"] = 0.01;  // the top of the range, which 0.01f lies just under
    // An empty string means the document loaded. This call has to come before the Load below,
    // which reads the same document.
    EXPECT_EQ(LoadError(doc.dump()), "");
    const MobilePostprocessingSettings s = MobilePostprocessingSettings::Load();
    EXPECT_TRUE(s.bloomSettings.enabled);
    EXPECT_EQ(s.bloomSettings.quality, BloomSettings::BloomQuality::High);
    // The file has the whole number 3 here; number fields take it as well as a fraction.
    EXPECT_FLOAT_EQ(s.bloomSettings.intensity, 3);
    EXPECT_EQ(s.blurSettings.iterations, 10);
    EXPECT_EQ(s.blurSettings.downsample, 1);
    EXPECT_EQ(s.vignetteSettings.color, glm::vec4(0.25f, 0.5f, 0.75f, 1));
    EXPECT_FLOAT_EQ(s.outlineSettings.threshold, 0.01f);
    // The keywords come from the records, not the file.
    EXPECT_EQ(s.vignetteSettings.shader_keyword, "USE_VIGNETTE");
}

TEST_F(PostprocessDataTest, ShippedFileLoads) {
    // Load takes no path, so the data directory set here decides which file is read.
    SettingsAssets::SetDataDir({});
    EXPECT_NO_THROW(MobilePostprocessingSettings::Load());
}

TEST_F(PostprocessDataTest, BadDataNamesFileFieldAndExpectation) {
    struct Case {
        // A JSON pointer, in which an array element is a number: "/outlineSettings/color/3" is the
        // alpha that the message calls color[3].
        const char* pointer;  // where the shipped document is changed
        json value;           // null: the member is removed
        const char* message;
    };
    // Each case changes one place in an otherwise valid document, so the message can only be about
    // that place.
    const Case cases[] = {
        {"/bloomSettings/threshold", 2,
         "postprocess.json: bloomSettings.threshold: expected a number in [0.25, 1], got 2"},
        {"/bloomSettings/quality", "Ultra",
         "postprocess.json: bloomSettings.quality: expected one of \"Low\", \"Medium\", \"High\", got "
         "\"Ultra\""},
        {"/blurSettings/iterations", 1.5,
         "postprocess.json: blurSettings.iterations: expected a whole number in [0, 10], got 1.5"},
        {"/blurSettings/downsample", 0,
         "postprocess.json: blurSettings.downsample: expected a whole number in [1, 4], got 0"},
        {"/vignetteSettings/enabled", "yes",
         "postprocess.json: vignetteSettings.enabled: expected true or false, got \"yes\""},
        {"/grainSettings/color", json::array({0, 0, 0}),
         "postprocess.json: grainSettings.color: expected a colour [r, g, b, a], got [0,0,0]"},
        {"/outlineSettings/color/3", 1.5,
         "postprocess.json: outlineSettings.color[3]: expected a number in [0, 1], got 1.5"},
        {"/adjustmentsSettings/brightness", json(),
         "postprocess.json: adjustmentsSettings.brightness: expected a value (the member is missing)"},
        {"/chromaticAbberationSettings/strength", 1,
         "postprocess.json: chromaticAbberationSettings.strength: expected no such member; allowed are "
         "enabled, "
         "offset"},
        {"/vignetteSettings", json(),
         "postprocess.json: vignetteSettings: expected a value (the member is missing)"},
        {"/bloomSettings", json::array(),
         "postprocess.json: bloomSettings: expected an object with enabled, "},
    };
    for (const Case& c : cases) {
        const std::string error = LoadErrorWith(c.pointer, c.value);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the bloomSettings message is deliberately cut off within its list of members. A
        // document that loads gives an empty error, which fails too.
        EXPECT_EQ(error.rfind(c.message, 0), 0u)
            << c.pointer << "\n  got:  " << error << "\n  want: " << c.message;
    }
}

TEST_F(PostprocessDataTest, TextThatIsNotJsonNamesTheFile) {
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before Load opens it.
    std::ofstream(dir / "postprocess.json") << "{\"bloomSettings\": ";
    SettingsAssets::SetDataDir(dir.Path());
    try {
        MobilePostprocessingSettings::Load();
        // Reached only if Load returns. FAIL leaves the test without throwing, so the handler
        // below does not catch it.
        FAIL() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("postprocess.json: not valid JSON"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace ck
