// The designer values of a scene's music, ambience and sound responders, read from assets/data/audio.json.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ck {

class AudioClip;

class SceneAudioSettings {
public:
    // One Audio responder's fields.
    struct Responder {
        std::vector<std::shared_ptr<AudioClip>> audioClips;  // empty slots play nothing
        float volume = 1.0f;
        float pitchVariation = 0.0f;
    };

    std::shared_ptr<AudioClip> music;  // looped from the scene's start; none: no music
    float musicVolume = 1.0f;
    std::shared_ptr<AudioClip> ambient;
    float ambientVolume = 1.0f;
    float transitionDuration = 2.0f;

    Responder currencyChanged;
    Responder collectionElementFeatured;
    Responder collectibleUnlocked;
    Responder levelSummaryStarted;
    Responder levelCompleted;
    Responder rewardPanelRequested;

    // Reads
    //   {"music": {"audioClip": "music_loop", "volume": 0.5},
    //    "ambient": {"audioClip": "ambient_bed", "volume": 0.3, "transitionDuration": 2},
    //    "responders": {"CurrencyChangedAudio": {"audioClips": ["coin"], "volume": 0.8,
    //                                            "pitchVariation": 0.05}, ... one per responder}}
    // with every member required. Clips are names for AudioClip::Named ("" is no clip); volumes are in
    // [0, 1], pitchVariation in [0, 0.5], transitionDuration in [0, 60] seconds. Throws DataError naming
    // the field, e.g. "responders.LevelCompletedAudio.volume".
    static SceneAudioSettings FromJson(const nlohmann::json& json);
    // Reads assets/data/<file>; throws std::runtime_error with one message naming the file and the field.
    static SceneAudioSettings Load(const std::string& file = "audio.json");
};

}  // namespace ck
