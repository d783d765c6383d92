// The mute that music, ambience and the sound responders share: a setting, and silence during ads.
#pragma once

#include "engine/core/object.h"
#include "game/core/event.h"

namespace ck {

class AudioSource;
class SavableChanged;
class AdStarted;
class AdFinished;

// Mutes one AudioSource while its setting is off (applied on Follow and on every SavableChanged), and
// from AdStarted to the next AdFinished whatever the setting: a stored value changing during the ad (a
// reward, say) is applied when the ad is over, so the sound does not come back over the ad. It stops
// with its owner. Not movable: the bus calls it where it is.
class AudioMute {
public:
    enum class Setting { Music, Sound };  // MusicSettingSavable, AudioSettingSavable

    explicit AudioMute(Setting setting) : setting(setting) {}
    AudioMute(const AudioMute&) = delete;
    AudioMute& operator=(const AudioMute&) = delete;

    // Starts listening and applies the mute to `source` now.
    void Follow(Ref<AudioSource> source);

private:
    void OnSavableChanged(const SavableChanged& e);
    void OnAdStarted(const AdStarted& e);
    void OnAdFinished(const AdFinished& e);
    void Apply();

    const Setting setting;
    Ref<AudioSource> audioSource;
    bool adPlaying = false;
    Subscriptions subscriptions;
};

}  // namespace ck
