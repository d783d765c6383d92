// The headless sound output.
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace ck {

// Imitates playback by bookkeeping: a voice is a clip length plus a position computed from the
// unscaled clock, and no sample is read. Play logs and records the request, then adds a voice.
// Nothing ticks, so whether a voice has ended is worked out when asked, and one that ran out stays
// stored until a later Play or a Stop removes it.
VoiceId NullAudioDevice::Play(const PlayRequest& request) {
    const VoiceSettings& s = request.settings;
    VoiceId id = nextVoice++;
    plays.Push(Played{id, request.clip->Name(), request.source, request.sourceObject, s.volume, s.pitch,
                      request.oneShot, s.muted, s.loop});
    Log("audio")->debug("{} '{}' on '{}' (volume {}, pitch {}{}{})", request.oneShot ? "one-shot" : "play",
                        request.clip->Name(), request.sourceObject, s.volume, s.pitch,
                        s.muted ? ", muted" : "", s.loop ? ", looping" : "");
    // Drop finished voices so a long run does not keep them all.
    double now = Time::UnscaledTime();
    std::erase_if(voices, [&](const auto& entry) { return Finished(entry.second, now); });
    voices[id] = Voice{request.clip->Length(), 0.0, now, s};
    return id;
}

double NullAudioDevice::Position(const Voice& voice, double now) const {
    // The result is in clip seconds: from position 1.0 at pitch 2, 1.5 seconds of clock time lead
    // to 4.0.
    return voice.position + (now - voice.since) * voice.settings.pitch;
}

bool NullAudioDevice::Finished(const Voice& voice, double now) const {
    // A looping voice ends only through Stop; one that does not loop and has length 0 is finished
    // at once, since 0 >= 0.
    return !voice.settings.loop && Position(voice, now) >= voice.length;
}

void NullAudioDevice::Update(VoiceId id, const VoiceSettings& settings) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    double now = Time::UnscaledTime();
    Voice& voice = it->second;
    // Fold the time played so far at the old pitch before the new one applies.
    voice.position = Position(voice, now);
    // This reads the old loop flag, so it must precede the new settings. Without the wrap, a
    // 2-second clip looped for 7 seconds would count as finished once looping is turned off;
    // wrapped, it stands at 1 with 1 second left. The length check avoids fmod by zero, which
    // yields NaN.
    if (voice.settings.loop && voice.length > 0) voice.position = std::fmod(voice.position, voice.length);
    voice.since = now;
    voice.settings = settings;
}

void NullAudioDevice::Stop(VoiceId id) {
    voices.erase(id);
}

bool NullAudioDevice::IsPlaying(VoiceId id) const {
    auto it = voices.find(id);
    return it != voices.end() && !Finished(it->second, Time::UnscaledTime());
}

const VoiceSettings* NullAudioDevice::Settings(VoiceId id) const {
    // The pointer leads into the stored voice, so it must not be held across a Play or Stop that
    // may erase it.
    return IsPlaying(id) ? &voices.at(id).settings : nullptr;
}

std::size_t NullAudioDevice::PlayingCount() const {
    double now = Time::UnscaledTime();
    return static_cast<std::size_t>(std::count_if(
        voices.begin(), voices.end(), [&](const auto& entry) { return !Finished(entry.second, now); }));
}

}  // namespace ck
