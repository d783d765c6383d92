// Reading and checking a scene's audio data.
#include "game/frame/scene_audio_settings.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/data_error.h"
#include "game/core/settings_assets.h"
#include "game/feedback/feedback_json.h"

namespace ck {
namespace {

using feedback_json::Member;
using nlohmann::json;

// An object with exactly these members, every one required.
void Exactly(const json& j, const std::string& field, const std::vector<std::string_view>& members) {
    feedback_json::ExpectObject(j, field, members);
    for (std::string_view m : members)
        (void)feedback_json::Required(j, field, m);
}

float Float(const json& j, const std::string& field, float min, float max) {
    char range[64];
    std::snprintf(range, sizeof range, "a number in [%g, %g]", min, max);
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < min || j.get<double>() > max)
        throw DataError(field, std::string(range) + ", got " + j.dump());
    return j.get<float>();
}

std::shared_ptr<AudioClip> Clip(const json& j, const std::string& field) {
    if (!j.is_string()) throw DataError(field, "a clip name (\"\" for none), got " + j.dump());
    return AudioClip::Named(j.get_ref<const std::string&>());
}

SceneAudioSettings::Responder ReadResponder(const json& j, const std::string& field) {
    Exactly(j, field, {"audioClips", "volume", "pitchVariation"});
    SceneAudioSettings::Responder responder;
    const std::string clipsField = Member(field, "audioClips");
    const json& clips = j["audioClips"];
    if (!clips.is_array()) throw DataError(clipsField, "an array of clip names, got " + clips.dump());
    for (std::size_t i = 0; i < clips.size(); ++i)
        responder.audioClips.push_back(Clip(clips[i], clipsField + "[" + std::to_string(i) + "]"));
    responder.volume = Float(j["volume"], Member(field, "volume"), 0.0f, 1.0f);
    responder.pitchVariation = Float(j["pitchVariation"], Member(field, "pitchVariation"), 0.0f, 0.5f);
    return responder;
}

}  // namespace

SceneAudioSettings SceneAudioSettings::FromJson(const json& json) {
    Exactly(json, "", {"music", "ambient", "responders"});
    SceneAudioSettings s;
    const auto& music = json["music"];
    Exactly(music, "music", {"audioClip", "volume"});
    s.music = Clip(music["audioClip"], "music.audioClip");
    s.musicVolume = Float(music["volume"], "music.volume", 0.0f, 1.0f);

    const auto& ambient = json["ambient"];
    Exactly(ambient, "ambient", {"audioClip", "volume", "transitionDuration"});
    s.ambient = Clip(ambient["audioClip"], "ambient.audioClip");
    s.ambientVolume = Float(ambient["volume"], "ambient.volume", 0.0f, 1.0f);
    s.transitionDuration = Float(ambient["transitionDuration"], "ambient.transitionDuration", 0.0f, 60.0f);

    const std::pair<std::string_view, Responder*> responders[] = {
        {"CurrencyChangedAudio", &s.currencyChanged},
        {"CollectionElementFeaturedAudio", &s.collectionElementFeatured},
        {"CollectibleUnlockedAudio", &s.collectibleUnlocked},
        {"LevelSummaryStartedAudio", &s.levelSummaryStarted},
        {"LevelCompletedAudio", &s.levelCompleted},
        {"RewardPanelRequestedAudio", &s.rewardPanelRequested},
    };
    std::vector<std::string_view> names;
    for (const auto& [name, target] : responders)
        names.push_back(name);
    Exactly(json["responders"], "responders", names);
    for (const auto& [name, target] : responders)
        *target = ReadResponder(json["responders"][std::string(name)], Member("responders", name));
    return s;
}

SceneAudioSettings SceneAudioSettings::Load(const std::string& file) {
    return SettingsAssets::Load<SceneAudioSettings>(file);
}

}  // namespace ck
