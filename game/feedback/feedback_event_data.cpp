// Reading one row of the feedback table.
#include "game/feedback/feedback_event_data.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/data_error.h"
#include "game/feedback/feedback_json.h"

namespace ck {

namespace {

FeedbackEventType FeedbackEventTypeFromJson(const nlohmann::json& json, const std::string& field) {
    std::string names;
    for (int v = 0; v <= static_cast<int>(FeedbackEventType::RewardOpen); ++v) {
        auto name = ToString(static_cast<FeedbackEventType>(v));
        if (json.is_string() && json.get_ref<const std::string&>() == name)
            return static_cast<FeedbackEventType>(v);
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    throw DataError(field, "a feedback event type name (" + names + "), got " + json.dump());
}

}  // namespace

FeedbackEventData FeedbackEventData::FromJson(const nlohmann::json& json, const std::string& field) {
    using namespace feedback_json;
    ExpectObject(json, field, {"feedbackEventType", "vibrationType", "audioClip"});
    FeedbackEventData row;
    row.feedbackEventType = FeedbackEventTypeFromJson(Required(json, field, "feedbackEventType"),
                                                      Member(field, "feedbackEventType"));
    row.vibrationType =
        VibrationTypeFromJson(Required(json, field, "vibrationType"), Member(field, "vibrationType"));
    if (auto clip = json.find("audioClip"); clip != json.end() && !clip->is_null()) {
        if (!clip->is_string()) throw DataError(Member(field, "audioClip"), "a clip name, \"\" or null");
        row.audioClip = AudioClip::Named(clip->get_ref<const std::string&>());
    }
    return row;
}

}  // namespace ck
