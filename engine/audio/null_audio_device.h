// The headless sound output: plays nothing, records every playback and keeps time for each voice.
//
// A voice lasts its clip's length divided by its pitch, in unscaled game time, unless it loops; a clip
// of length 0 (no samples, no length given) ends at once. Tests and the bot read Plays().
#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/recent_record.h"

namespace ck {

class NullAudioDevice : public AudioDevice {
public:
    // One started voice as it was when it started.
    struct Played {
        VoiceId voice = 0;
        std::string clip;
        ObjectId source;
        std::string sourceObject;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool oneShot = false;
        bool muted = false;
        bool loop = false;
    };

    VoiceId Play(const PlayRequest& request) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    // The voices started, in order, until cleared: the latest 1024 of them.
    const std::deque<Played>& Plays() const { return plays.Entries(); }
    void ClearPlays() { plays.Clear(); }
    // The current settings of a voice that is still playing, or nullptr.
    const VoiceSettings* Settings(VoiceId voice) const;
    // Voices still playing.
    std::size_t PlayingCount() const;

private:
    struct Voice {
        double length = 0;    // seconds of clip
        double position = 0;  // seconds of clip played at `since`
        double since = 0;     // unscaled game time of the last change
        VoiceSettings settings;
    };
    double Position(const Voice& voice, double now) const;
    bool Finished(const Voice& voice, double now) const;

    RecentRecord<Played> plays;
    std::map<VoiceId, Voice> voices;
    VoiceId nextVoice = 1;
};

}  // namespace ck
