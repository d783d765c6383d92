// The designer values of a scene's music, ambience and sound responders, read from assets/data/audio.json.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/fields.h"

namespace ck {

class AudioClip;

class SceneAudioSettings {
public:
    // One Audio responder's fields.
    struct Responder {
        std::vector<std::shared_ptr<AudioClip>> audioClips;  // empty slots play nothing
        float volume = 1.0f;
        float pitchVariation = 0.0f;

        static constexpr auto Fields() {
            using F = FieldMaker<Responder>;
            return std::array{F::Clips<&Responder::audioClips>("audioClips"),
                              F::Float<&Responder::volume>("volume", 0.0f, 1.0f),
                              F::Float<&Responder::pitchVariation>("pitchVariation", 0.0f, 0.5f)};
        }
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

    static constexpr auto Fields() {
        using F = FieldMaker<SceneAudioSettings>;
        using S = SceneAudioSettings;
        return std::array{
            F::Clip<&S::music>("music.audioClip"),
            F::Float<&S::musicVolume>("music.volume", 0.0f, 1.0f),
            F::Clip<&S::ambient>("ambient.audioClip"),
            F::Float<&S::ambientVolume>("ambient.volume", 0.0f, 1.0f),
            F::Float<&S::transitionDuration>("ambient.transitionDuration", 0.0f, 60.0f),
            F::Record<&S::currencyChanged>("responders.CurrencyChangedAudio"),
            F::Record<&S::collectionElementFeatured>("responders.CollectionElementFeaturedAudio"),
            F::Record<&S::collectibleUnlocked>("responders.CollectibleUnlockedAudio"),
            F::Record<&S::levelSummaryStarted>("responders.LevelSummaryStartedAudio"),
            F::Record<&S::levelCompleted>("responders.LevelCompletedAudio"),
            F::Record<&S::rewardPanelRequested>("responders.RewardPanelRequestedAudio"),
        };
    }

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
