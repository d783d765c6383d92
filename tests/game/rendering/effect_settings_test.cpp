// The effect records: which keyword each switches on the post-processing material and which global
// shader values it writes, the base record's error, and the blur's value.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/rendering/mobile_postprocessing_settings.h"

namespace ck {
namespace {

// A global value as the composite would read it: a float in .x, a colour in all four.
using Globals = std::vector<std::pair<std::string, glm::vec4>>;

// One effect as a row of the table that both parameterized tests run through. The make function
// returns the record as its base type, so the tests can treat all effects alike.
struct RecordCase {
    const char* name;
    std::string keyword;
    // Sets the record's fields to values unlike its defaults, and `enabled`; returns the record.
    std::function<PostprocessSettings&(MobilePostprocessingSettings&, bool enabled)> make;
    // Has to be complete, because the number of globals is compared as well as their values.
    Globals written;  // after make(.., true), in the table's order
};
// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// RecordCase. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row picks its record out of the settings passed in and returns a reference into them, so
// the settings must outlive the record. In most rows the expected global equals the field; the
// aberration offset, the outline offset and the vignette radius are changed on their way to the
// shader.
std::vector<RecordCase> Records() {
    return {
        {"Bloom",
         "USE_BLOOM",
         [](MobilePostprocessingSettings& s, bool on) -> PostprocessSettings& {
             auto& r = s.bloomSettings;
             r.enabled = on;
             r.intensity = 2.5f;
             r.threshold = 0.5f;
             r.offset = 1.25f;
             return r;
         },
         {{"_BloomIntensity", {2.5f, 0, 0, 0}},
          {"_BloomThreshold", {0.5f, 0, 0, 0}},
          {"_BloomOffset", {1.25f, 0, 0, 0}}}},
        {"ChromaticAberration",
         "USE_ABERRATION",
         [](MobilePostprocessingSettings& s, bool on) -> PostprocessSettings& {
             auto& r = s.chromaticAbberationSettings;
             r.enabled = on;
             // Not written as it stands: a field of 1.0 reaches the shader as 0.005.
             r.offset = 1.0f;
             return r;
         },
         {{"_AberrationOffset", {0.005f, 0, 0, 0}}}},
        {"ColorAdjustment",
         "USE_ADJUSTMENTS",
         [](MobilePostprocessingSettings& s, bool on) -> PostprocessSettings& {
             auto& r = s.adjustmentsSettings;
             r.enabled = on;
             r.contrast = 1.1f;
             r.brightness = -0.25f;
             r.saturation = 0.5f;
             return r;
         },
         {{"_Contrast", {1.1f, 0, 0, 0}},
          {"_Brightness", {-0.25f, 0, 0, 0}},
          {"_Saturation", {0.5f, 0, 0, 0}}}},
        {"Grain",
         "USE_GRAIN",
         [](MobilePostprocessingSettings& s, bool on) -> PostprocessSettings& {
             auto& r = s.grainSettings;
             r.enabled = on;
             r.intensity = 0.75f;
             r.color = {0.1f, 0.2f, 0.3f, 1};
             return r;
         },
         {{"_GrainIntensity", {0.75f, 0, 0, 0}}, {"_GrainColor", {0.1f, 0.2f, 0.3f, 1}}}},
        {"ScreenDepthOutline",
         "USE_SCREEN_OUTLINE",
         [](MobilePostprocessingSettings& s, bool on) -> PostprocessSettings& {
             auto& r = s.outlineSettings;
             r.enabled = on;
             // Written with its sign turned: 0.01 in the record becomes -0.01 in the global.
             r.offset = 0.01f;
             r.threshold = 0.002f;
             r.color = {1, 0, 0, 1};
             return r;
         },
         {{"_ScreenOutlineOffset", {-0.01f, 0, 0, 0}},
          {"_ScreenOutlineThreshold", {0.002f, 0, 0, 0}},
          {"_ScreenOutlineColor", {1, 0, 0, 1}}}},
        {"Vignette",
         "USE_VIGNETTE",
         [](MobilePostprocessingSettings& s, bool on) -> PostprocessSettings& {
             auto& r = s.vignetteSettings;
             r.enabled = on;
             // The radius changes sign as well, from 0.8 to -0.8, while the intensity is written
             // unchanged.
             r.radius = 0.8f;
             r.intensity = 0.6f;
             r.color = {0, 0, 0.5f, 1};
             return r;
         },
         {{"_VignetteRadius", {-0.8f, 0, 0, 0}},
          {"_VignetteIntensity", {0.6f, 0, 0, 0}},
          {"_VignetteColor", {0, 0, 0.5f, 1}}}},
    };
}

// Brings floats and colours to one form so that a single loop can compare them. A global that was
// never written gives -999 in all four components, which matches no expected value in the table. A
// value of any other type makes std::get throw and fails the test.
glm::vec4 GlobalValue(const std::string& name) {
    const auto* v = Shader::Globals().Find(Shader::PropertyToID(name));
    if (!v) return glm::vec4(-999.0f);
    if (const auto* f = std::get_if<float>(v)) return {*f, 0, 0, 0};
    return std::get<glm::vec4>(*v);
}

// Global shader values belong to the process, not to a material, so they are cleared before each
// test for an exact count and after it so that none leak into other tests.
class EffectRecordTest : public ::testing::TestWithParam<RecordCase> {
protected:
    void SetUp() override { Shader::ClearGlobals(); }
    void TearDown() override { Shader::ClearGlobals(); }
    Material material{Shader::Find("Blit")};
};

TEST_P(EffectRecordTest, EnabledSwitchesItsKeywordOnAndWritesItsGlobals) {
    MobilePostprocessingSettings settings;
    PostprocessSettings& record = GetParam().make(settings, true);
    EXPECT_EQ(record.shader_keyword, GetParam().keyword);
    record.SetPropertiesToMaterial(material);
    // Compares the whole list, so a second keyword switched on by mistake would also fail.
    EXPECT_EQ(material.Keywords(), std::vector<std::string>{GetParam().keyword});
    for (const auto& [name, value] : GetParam().written) {
        const glm::vec4 got = GlobalValue(name);
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(got[c], value[c]) << name << "[" << c << "]";
    }
    // The loop above finds only missing or wrong values; the count finds additional ones.
    EXPECT_EQ(Shader::Globals().Size(), GetParam().written.size()) << "no other global is touched";
    EXPECT_FALSE(material.HasProperty(GetParam().written.front().first))
        << "values are global, not the material's";
}

TEST_P(EffectRecordTest, DisabledSwitchesTheKeywordOffAndWritesNothing) {
    MobilePostprocessingSettings settings;
    // Starts with the keyword on, as if the effect had been active before. The second keyword
    // shows that a record switches off only its own and leaves the rest of the material alone.
    material.EnableKeyword(GetParam().keyword);
    material.EnableKeyword("SOMETHING_ELSE");
    PostprocessSettings& record = GetParam().make(settings, false);
    record.SetPropertiesToMaterial(material);
    EXPECT_EQ(material.Keywords(), std::vector<std::string>{"SOMETHING_ELSE"});
    EXPECT_EQ(Shader::Globals().Size(), 0u);
}

// The name becomes part of the test's name, so the names in the table must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Records, EffectRecordTest, ::testing::ValuesIn(Records()),
                         [](const auto& info) { return std::string(info.param.name); });

// Records that need a value above zero to be on: enabled alone is not enough.
TEST(EffectRecordZeroTest, AZeroAmountSwitchesTheKeywordOffThoughEnabled) {
    // This test does not use the fixture, so it has to clear the globals itself for the count at
    // the end to hold.
    Shader::ClearGlobals();
    MobilePostprocessingSettings s;
    s.chromaticAbberationSettings.offset = 0;
    s.grainSettings.intensity = 0;
    s.outlineSettings.offset = 0;
    s.vignetteSettings.intensity = 0;
    Material material(Shader::Find("Blit"));
    for (PostprocessSettings* r : std::initializer_list<PostprocessSettings*>{
             &s.chromaticAbberationSettings, &s.grainSettings, &s.outlineSettings, &s.vignetteSettings}) {
        // Switched on beforehand, so that the check proves the record turns the keyword off and
        // does not merely leave it unset.
        material.EnableKeyword(r->shader_keyword);
        r->enabled = true;
        r->SetPropertiesToMaterial(material);
        EXPECT_FALSE(material.IsKeywordEnabled(r->shader_keyword)) << r->shader_keyword;
    }
    // None of the four records wrote a value either: a zero amount acts as if the effect were
    // disabled.
    EXPECT_EQ(Shader::Globals().Size(), 0u);
}

// Plain keeps the default keyword and stays disabled, Named sets its own and is enabled. Both log
// the error, so the base method reports a missing override whether or not the record is on.
TEST(EffectRecordBaseTest, ARecordKeepingTheBaseBehaviourLogsItsKeyword) {
    struct Plain : PostprocessSettings {};
    struct Named : PostprocessSettings {
        Named() { shader_keyword = "USE_SOMETHING"; }
    };
    Plain plain;
    Named named;
    Material material(Shader::Find("Blit"));
    CaptureLogs(true);
    plain.SetPropertiesToMaterial(material);
    named.enabled = true;
    named.SetPropertiesToMaterial(material);
    // Copied before the capture is switched off, so the expectations below work on their own text
    // and a failure cannot leave the capture running.
    const std::string logs = CapturedLogs();
    CaptureLogs(false);
    EXPECT_NE(logs.find("Postprocess settings of keywordNO_KEYWORD are not have implemented body of "
                        "SetPropertiesToMaterial function"),
              std::string::npos)
        << logs;
    EXPECT_NE(logs.find("Postprocess settings of keywordUSE_SOMETHING are not have implemented body"),
              std::string::npos)
        << logs;
    // Named is enabled and has a keyword, yet the material gets none: switching it is left to the
    // overriding records.
    EXPECT_TRUE(material.Keywords().empty());
}

// The blur has no keyword; its offset is written whenever it is on, whatever the iteration count (the
// pass reads the count itself).
TEST(BlurSettingsTest, WritesItsOffsetWhileEnabledAtAnyIterationCount) {
    struct Case {
        bool enabled;
        int iterations;
        bool written;
    };
    for (const Case c :
         {Case{true, 1, true}, Case{true, 2, true}, Case{true, 0, true}, Case{false, 2, false}}) {
        // Needed in each round: the offset written by an earlier case would still be there, and
        // the disabled case, which comes last, would find it.
        Shader::ClearGlobals();
        BlurSettings blur;
        blur.enabled = c.enabled;
        blur.iterations = c.iterations;
        blur.offset = 3;
        Material material(Shader::Find("Blit"));
        blur.SetPropertiesToMaterial(material);
        EXPECT_EQ(Shader::Globals().Find(Shader::PropertyToID("_BlurOffset")) != nullptr, c.written)
            << "enabled " << c.enabled << ", " << c.iterations << " iterations";
        // Read only where a write is expected, since the disabled case has no such global to read.
        if (c.written) {
            EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BlurOffset"), 3.0f);
        }
        EXPECT_TRUE(material.Keywords().empty());
        EXPECT_EQ(blur.shader_keyword, "NO_KEYWORD");
    }
    // The last case writes nothing, but this keeps the test from leaving globals behind whatever
    // cases are added or reordered.
    Shader::ClearGlobals();
}

}  // namespace
}  // namespace ck
