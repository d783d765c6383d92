// Field descriptions: what the writer puts out the reader takes back unchanged, tools read and set
// fields by name under the reader's checks, and event records show and mark their fields.
#include "game/core/fields.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/analytics/key_manager.h"
#include "game/boxpack/box_settings.h"
#include "game/core/events.h"
#include "game/core/settings_assets.h"
#include "game/frame/scene_audio_settings.h"
#include "game/rendering/mobile_postprocessing_settings.h"
#include "game/runner/runner_settings.h"
#include "tests/support/temp_dir.h"

namespace ck {
namespace {

using nlohmann::json;

// Reads the shipped file, writes it, reads what was written: the second writing equals the first.
template <class Settings>
void ExpectRoundTrip(const std::string& file, const std::vector<std::string>& unwritten = {}) {
    SCOPED_TRACE(file);
    const json shipped = SettingsAssets::ReadJson(file);
    Settings first;
    ReadFields(first, shipped, "");
    json written;
    WriteFields(first, written);
    // Members read by another record's own reader are carried over as they were.
    for (const std::string& member : unwritten)
        written[member] = shipped[member];
    // The second object starts from its defaults, so whatever it holds beyond them came through
    // the written JSON.
    Settings second;
    // A throw ends the check of this file here, because a half-read object would make the
    // comparison below meaningless. The assertion leaves only this function, so the caller still
    // goes on to the next file.
    ASSERT_NO_THROW(ReadFields(second, written, ""));
    json again;
    WriteFields(second, again);
    for (const std::string& member : unwritten)
        again[member] = shipped[member];
    // Comparing the two writings cannot reveal a member that both of them lack, which is why the
    // loop over the shipped keys follows. That loop looks at top-level names only.
    EXPECT_EQ(again, written);
    // Nothing was lost on the way: every member of the shipped file is written.
    for (const auto& [key, value] : shipped.items())
        EXPECT_TRUE(written.contains(key)) << key;
}

TEST(Fields, WrittenDataReadsBackTheSame) {
    ExpectRoundTrip<RunnerSettings>("runner.json");
    ExpectRoundTrip<BoxSettings>("box.json");
    ExpectRoundTrip<SceneAudioSettings>("audio.json");
    ExpectRoundTrip<MobilePostprocessingSettings>("postprocess.json");
}

TEST(Fields, ToolsSetFieldsByNameUnderTheReadersChecks) {
    RunnerSettings s;
    const auto fields = FieldsOf<RunnerSettings>();
    const Field* speed = FindField(fields, "speedBase");
    const Field* lane = FindField(fields, "character.lane");
    const Field* rocket = FindField(fields, "tile.rocket.position");
    // The table below dereferences these pointers, so the test has to stop here if a name was not
    // found.
    ASSERT_TRUE(speed && lane && rocket);
    EXPECT_EQ(speed->kind, FieldKind::Float);

    struct Case {
        const Field* field;
        const char* text;
        const char* error;  // "" when accepted
        const char* shown;  // the field's text afterwards
    };
    // The rows run in order on the same object, so a refused row expects the text left by the last
    // accepted one: speedBase takes 12.5, then still shows 12.5 after 60 and "fast" are turned
    // down. Reordering the rows changes what they should expect.
    const Case cases[] = {
        {speed, "12.5", "", "12.5"},
        {speed, "60", "a number in [0.5, 50], got 60", "12.5"},
        {speed, "fast", "a number in [0.5, 50], got \"fast\"", "12.5"},
        {lane, "2", "", "2"},
        {lane, "1.5", "a whole number in [0, 2], got 1.5", "2"},
        {rocket, "[1, 0, 2]", "", "[1.0,0.0,2.0]"},
        {rocket, "[1, 0]", "[x, y, z], got [1,0]", "[1.0,0.0,2.0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field->name) + " = " + c.text);
        EXPECT_EQ(SetFieldText(&s, *c.field, c.text), c.error);
        // The text comes from the stored value and does not echo the input: "[1, 0, 2]" goes in as
        // whole numbers and is shown as "[1.0,0.0,2.0]".
        EXPECT_EQ(FieldText(&s, *c.field), c.shown);
    }
    EXPECT_EQ(SetField(&s, *speed, FieldValue(20.0)), "");
    // std::get throws if the value holds another alternative, so this also pins that a field of
    // kind Float is handed out as a double.
    EXPECT_EQ(std::get<double>(GetField(&s, *speed)), 20.0);

    VibrationRequested request(VibrationType::HeavyImpact);
    const RecordFields shown = request.FieldList();
    ASSERT_EQ(shown.fields.size(), 1u);
    EXPECT_EQ(std::get<std::string>(GetField(shown.record, shown.fields[0])), "HeavyImpact");
    // The cast takes away the protection of const, so the refusal has to come from the field
    // itself, as the returned error text.
    EXPECT_EQ(SetFieldText(const_cast<void*>(shown.record), shown.fields[0], "None"),
              "a field that can be changed")
        << "event records are immutable";
}

TEST(Fields, EventRecordsShowTheirFieldsAndMarkAnalytics) {
    const LevelFinished finished(4, LevelResult::Completed, 0, 0, 0);
    // The suffix brings its own leading space. Enum values appear bare by name, while strings, as
    // in the next check, are quoted.
    EXPECT_EQ(FieldsSuffix(finished.FieldList()),
              " {LevelIndex=4, LevelResult=Completed, BallsLeft=0, ShotsFired=0, RechargeCount=0}");
    // The temporary record lives until the end of the full expression, so it outlasts the call
    // that reads its fields.
    EXPECT_EQ(FieldsSuffix(AdRequested(AdType::Rewarded, "revive", false).FieldList()),
              " {AdType=Rewarded, SourceId=\"revive\", IgnoreNoAds=false}");
    EXPECT_EQ(FieldsSuffix(PolicyAccepted().FieldList()), "") << "no fields, no braces";

    struct Case {
        // A reference lets records of different classes share one table. The records are named
        // locals declared before the table, so they outlive it.
        const AbstractEvent& record;
        bool analyticsEvent;
        std::vector<std::string> parameters;
    };
    const LevelStarted started(2, true);
    const AdRequested requested(AdType::Interstitial, "level", true);
    const ReviveUsed revived;
    const ScoreAdded score(1, 2, glm::vec3(0));
    // The analytics mark belongs to the single field: AdRequested shows IgnoreNoAds above, yet
    // only AdType and SourceId are marked. An empty list does not decide the event's own flag
    // either, since ReviveUsed is an analytics event and ScoreAdded is not.
    const Case cases[] = {
        {finished, true, {"LevelIndex", "LevelResult", "BallsLeft", "ShotsFired", "RechargeCount"}},
        {started, true, {"LevelIndex"}},
        {requested, true, {"AdType", "SourceId"}},
        {revived, true, {}},
        {score, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record.TypeName()));
        EXPECT_EQ(c.record.IsAnalyticsEvent(), c.analyticsEvent);
        std::vector<std::string> marked;
        for (const Field& f : c.record.FieldList().fields)
            if (f.analytics) marked.emplace_back(f.name);
        EXPECT_EQ(marked, c.parameters);
    }
}

TEST(Fields, SecretValuesReachNoMessageTraceOrTool) {
    const json shipped = SettingsAssets::ReadJson(KeyManager::FileName);
    const KeyManager keys = KeyManager::FromJson(shipped);
    const std::string value = shipped["MediationSdk"].get<std::string>();
    // An empty string is found at position 0 of any text, so the searches below would mean nothing
    // without a real value.
    ASSERT_FALSE(value.empty());
    const std::string shown = FieldsSuffix(&keys, FieldsOf<KeyManager>());
    EXPECT_EQ(shown.find(value), std::string::npos) << shown;
    EXPECT_NE(shown.find("MediationSdk=(not shown)"), std::string::npos) << shown;

    // A broken file: the message gives the place, not the text around it.
    testing::TempDir dir;
    std::string text = shipped.dump();
    // The offset steps over the value and its closing quote, so the stray x stands directly behind
    // the secret. A parser message that quoted the text it had just read would therefore reveal
    // it.
    text.insert(text.find(value) + value.size() + 1, " x");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir / KeyManager::FileName) << text;
    SettingsAssets::SetDataDir(dir.Path());
    try {
        (void)KeyManager::LoadShipped();
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("keys.json: not valid JSON at "), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(value), std::string::npos) << e.what();
    }
    // Both a successful load and a caught runtime_error reach this line, so the temporary
    // directory does not stay set for later tests.
    SettingsAssets::SetDataDir({});
}

}  // namespace
}  // namespace ck
