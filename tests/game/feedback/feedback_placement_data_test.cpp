// FeedbackPlacementData::FromJson: the table as designers write it, and what a bad row is told.
#include "game/feedback/feedback_placement_data.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/data_error.h"

namespace ck {
namespace {

using nlohmann::json;

// A row can go without a clip in three ways, and each must give a null pointer: the member is left
// out, is null, or is an empty string. An empty table is valid too.
TEST(FeedbackPlacementData, ReadsRowsInOrderWithClipsByName) {
    auto data = FeedbackPlacementData::FromJson(json::parse(R"({"feedbacks": [
        {"feedbackEventType": "CrewAdd", "vibrationType": "LightImpact", "audioClip": "fb_json_crew_add"},
        {"feedbackEventType": "UIBUtton", "vibrationType": "Selection"},
        {"feedbackEventType": "CrewAdd", "vibrationType": "None", "audioClip": null},
        {"feedbackEventType": "RewardOpen", "vibrationType": "HeavyImpact", "audioClip": ""}
    ]})"),
                                                "feedback");
    ASSERT_EQ(data.feedbacks.size(), 4u);
    EXPECT_EQ(data.feedbacks[0].feedbackEventType, FeedbackEventType::CrewAdd);
    EXPECT_EQ(data.feedbacks[0].vibrationType, VibrationType::LightImpact);
    // This compares pointers, not names: the row must share the very clip that Named returns,
    // rather than hold a second one of the same name.
    EXPECT_EQ(data.feedbacks[0].audioClip, AudioClip::Named("fb_json_crew_add")) << "the library's one clip";
    EXPECT_EQ(data.feedbacks[1].feedbackEventType, FeedbackEventType::UIBUtton);
    EXPECT_EQ(data.feedbacks[2].vibrationType, VibrationType::None);
    EXPECT_EQ(data.feedbacks[3].feedbackEventType, FeedbackEventType::RewardOpen);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(data.feedbacks[i].audioClip, nullptr) << i;
    EXPECT_TRUE(
        FeedbackPlacementData::FromJson(json::parse(R"({"feedbacks": []})"), "feedback").feedbacks.empty());
}

// Each value is written with ToString and read back, so the two directions must agree. The loop
// relies on the types being numbered from 0 without gaps and on RewardOpen being the last; a type
// added after it would not be covered until the bound is moved.
TEST(FeedbackPlacementData, EveryTypeAndVibrationIsReadByItsName) {
    for (int t = 0; t <= static_cast<int>(FeedbackEventType::RewardOpen); ++t) {
        auto type = static_cast<FeedbackEventType>(t);
        // The remainder cycles through the eight vibration values alongside the types: type 7 is
        // paired with value 7, type 8 with value 0 again.
        auto vibration = static_cast<VibrationType>(t % 8);
        json row{{"feedbackEventType", ToString(type)}, {"vibrationType", ToString(vibration)}};
        auto data = FeedbackPlacementData::FromJson(json{{"feedbacks", json::array({row})}}, "feedback");
        EXPECT_EQ(data.feedbacks.at(0).feedbackEventType, type) << ToString(type);
        EXPECT_EQ(data.feedbacks.at(0).vibrationType, vibration) << ToString(vibration);
    }
}

// The expected path starts with the name passed to FromJson, adds members after a dot and rows as
// an index in brackets. The misspelt "Crewadd" sits in the second row, after a good one, so its
// path must say [1]; it also shows that names are case-sensitive. Unknown members are refused, so
// a slip such as "audioclip" is reported and does not silently lose the clip.
TEST(FeedbackPlacementData, BadDataNamesTheFieldAndWhatWasExpected) {
    struct Case {
        const char* document;
        const char* field;
        const char* expected;  // part of what the message says was expected
    };
    const Case cases[] = {
        {R"([])", "feedback", "an object"},
        {R"({})", "feedback.feedbacks", "missing"},
        {R"({"feedbacks": {}})", "feedback.feedbacks", "an array"},
        {R"({"feedbacks": [], "extra": 1})", "feedback.extra", "no such member"},
        {R"({"feedbacks": ["CrewAdd"]})", "feedback.feedbacks[0]", "an object"},
        {R"({"feedbacks": [{"feedbackEventType": "CrewAdd", "vibrationType": "None"},
                           {"feedbackEventType": "Crewadd", "vibrationType": "None"}]})",
         "feedback.feedbacks[1].feedbackEventType", "CrewAdd"},
        {R"({"feedbacks": [{"feedbackEventType": 1, "vibrationType": "None"}]})",
         "feedback.feedbacks[0].feedbackEventType", "a feedback event type name"},
        {R"({"feedbacks": [{"feedbackEventType": "CrewAdd"}]})", "feedback.feedbacks[0].vibrationType",
         "missing"},
        {R"({"feedbacks": [{"vibrationType": "None"}]})", "feedback.feedbacks[0].feedbackEventType",
         "missing"},
        {R"({"feedbacks": [{"feedbackEventType": "CrewAdd", "vibrationType": "Strong"}]})",
         "feedback.feedbacks[0].vibrationType", "LightImpact"},
        {R"({"feedbacks": [{"feedbackEventType": "CrewAdd", "vibrationType": "None", "audioClip": 3}]})",
         "feedback.feedbacks[0].audioClip", "a clip name"},
        {R"({"feedbacks": [{"feedbackEventType": "CrewAdd", "vibrationType": "None", "audioclip": "x"}]})",
         "feedback.feedbacks[0].audioclip", "no such member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        try {
            FeedbackPlacementData::FromJson(json::parse(c.document), "feedback");
            // Reached only if the bad document was accepted. It records a failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            // The path must match exactly, but the expectation only has to contain the given part.
            // For a wrong name that part is one valid name, so the rest of the list can change
            // freely.
            EXPECT_EQ(e.Field(), c.field);
            EXPECT_NE(e.Expected().find(c.expected), std::string::npos) << e.what();
        }
    }
}

// With an empty parent name the path must not begin with a dot. The message also has to show the
// rejected value in quotes, so that it can be found in the data.
TEST(FeedbackPlacementData, WrongNameIsQuotedInTheMessage) {
    try {
        FeedbackPlacementData::FromJson(
            json::parse(R"({"feedbacks": [{"feedbackEventType": "Victory", "vibrationType": "Strong"}]})"),
            "");
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.Field(), "feedbacks[0].vibrationType") << "no parent: the path starts at the member";
        EXPECT_NE(std::string(e.what()).find("\"Strong\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace ck
