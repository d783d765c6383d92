// Building the music, ambience and responder objects of a scene.
#include "game/frame/scene_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/feedback/ambient_sound.h"
#include "game/feedback/collectible_unlocked_audio.h"
#include "game/feedback/collection_element_featured_audio.h"
#include "game/feedback/currency_changed_audio.h"
#include "game/feedback/level_completed_audio.h"
#include "game/feedback/level_summary_started_audio.h"
#include "game/feedback/music.h"
#include "game/feedback/reward_panel_requested_audio.h"
#include "game/frame/scene_audio_settings.h"

namespace ck {

namespace {

template <class T>
void AddResponder(GameObject& object, const SceneAudioSettings::Responder& settings) {
    auto& responder = object.AddComponent<T>();
    responder.audioClips = settings.audioClips;
    responder.volume = settings.volume;
    responder.pitchVariation = settings.pitchVariation;
}

}  // namespace

void BuildSceneAudio(Scene& scene, const SceneAudioSettings& settings) {
    // Built inactive and shown once set up, so that the source plays its clip on enable. It starts muted
    // and Music applies the setting right after: with the music off, not even its first buffer sounds.
    GameObject& music = scene.CreateGameObject("Music");
    music.SetActive(false);
    auto& musicSource = music.AddComponent<AudioSource>();
    musicSource.SetClip(settings.music);
    musicSource.SetLoop(true);
    musicSource.SetPlayOnEnable(true);
    musicSource.SetVolume(settings.musicVolume);
    musicSource.SetMute(true);
    music.AddComponent<Music>();
    music.SetActive(true);

    GameObject& ambient = scene.CreateGameObject("AmbientSound");
    ambient.AddComponent<AudioSource>().SetVolume(settings.ambientVolume);
    auto& bed = ambient.AddComponent<AmbientSound>();
    bed.audioClip = settings.ambient;
    bed.transitionDuration = settings.transitionDuration;

    GameObject& responders = scene.CreateGameObject("AudioResponders");
    AddResponder<CurrencyChangedAudio>(responders, settings.currencyChanged);
    AddResponder<CollectionElementFeaturedAudio>(responders, settings.collectionElementFeatured);
    AddResponder<CollectibleUnlockedAudio>(responders, settings.collectibleUnlocked);
    AddResponder<LevelSummaryStartedAudio>(responders, settings.levelSummaryStarted);
    AddResponder<LevelCompletedAudio>(responders, settings.levelCompleted);
    AddResponder<RewardPanelRequestedAudio>(responders, settings.rewardPanelRequested);
}

}  // namespace ck
