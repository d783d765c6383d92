// Voices as OpenAL sources on a loopback device, pulled by SDL.
#include "engine/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_error.h"
#include "engine/audio/detail/sdl_audio_output.h"
#include "engine/core/log.h"

namespace ck {

namespace {

// More than the game ever sounds at once (a battle's hits overlap for a fraction of a second each);
// OpenAL Soft's default total is 256.
constexpr ALCint kMonoSources = 248;
// Together with the mono count this asks for 248 + 8 = 256 sources. The split matters because the
// context is asked for each kind separately.
constexpr ALCint kStereoSources = 8;

}  // namespace

// Owns every OpenAL handle and the SDL output. Outside a call, a source name sits either in
// `voices`, while assigned, or in `idleSources`, never in both, so the destructor can delete each
// one once.
struct OpenALDevice::State {
    // Holds its clip weakly, so the cache never keeps a clip alive: once the last owner lets go,
    // Sweep sees the reference expired and deletes the buffer.
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        ALuint name = 0;
        // What the buffer was made from, to notice a clip whose samples were replaced.
        const float* data = nullptr;
        std::size_t size = 0;
    };
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<AudioClip> clip;  // keeps the buffer's clip alive while it sounds
    };

    // Fetched at run time because loopback rendering is an extension. SDL's callback and
    // RenderSamples both mix through it.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unique_ptr<detail::SdlAudioOutput> output;
    int sampleRate = 0;
    bool floatBuffers = false;

    // Keyed by address, which a new clip can reuse after the old one is destroyed. BufferFor
    // therefore checks the weak reference before trusting a hit.
    std::map<const AudioClip*, Buffer> buffers;
    std::map<VoiceId, Voice> voices;
    // Stopped sources with no buffer attached, kept for reuse with their placement settings still
    // in force.
    std::vector<ALuint> idleSources;
    // Rises with every Play, even one that starts nothing, so a dropped voice's id is not handed
    // to the next request.
    VoiceId nextVoice = 1;
    bool warnedNoSource = false;

    // The output goes first because its callback renders from the device closed below. The null
    // checks matter when the constructor throws halfway: this still runs and frees whatever was
    // made by then.
    ~State() {
        output.reset();
        if (context) {
            MakeCurrent();
            for (auto& [id, voice] : voices)
                idleSources.push_back(voice.source);
            voices.clear();
            // Sources go before buffers, since OpenAL refuses to delete a buffer that is still
            // attached to a source.
            for (ALuint source : idleSources) {
                alSourceStop(source);
                alDeleteSources(1, &source);
            }
            for (auto& [key, buffer] : buffers)
                alDeleteBuffers(1, &buffer.name);
            // The context must stop being current before it is destroyed, and the device is closed
            // only after its context is gone.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // The context is process-wide state in OpenAL; another device may have made its own current.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Starts from AL_STOPPED, so a query that fails and writes nothing reads as not playing.
    bool Playing(const Voice& voice) const {
        ALint sourceState = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &sourceState);
        return sourceState == AL_PLAYING;
    }

    // Leaves the `voices` entry to the caller, which must erase it; otherwise one source would be
    // both idle and assigned.
    void Release(ALuint source) {
        alSourceStop(source);
        // Detaching is legal only on a stopped source, hence the order. While attached, the buffer
        // could not be deleted.
        alSourcei(source, AL_BUFFER, 0);
        idleSources.push_back(source);
    }

    // Hands finished voices' sources back, then drops the buffers of clips nobody holds any more.
    void Sweep() {
        // Voices must go first: a finished voice may hold the last shared pointer to its clip, and
        // erasing it lets the pass below find the clip expired in the same sweep.
        std::erase_if(voices, [&](auto& entry) {
            if (Playing(entry.second)) return false;
            Release(entry.second.source);
            return true;
        });
        std::erase_if(buffers, [&](auto& entry) {
            if (!entry.second.clip.expired()) return false;
            alDeleteBuffers(1, &entry.second.name);
            return true;
        });
    }

    // Returns the clip's cached buffer or uploads a new one, and 0 when OpenAL refuses. The caller
    // must have made the context current.
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
        const std::vector<float>& samples = clip->Samples();
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            Buffer& cached = it->second;
            // The lock comparison catches a different clip at a reused address; the pointer and
            // size catch the same clip with its sample vector replaced.
            if (cached.clip.lock() == clip && cached.data == samples.data() && cached.size == samples.size())
                return cached.name;
            // Another clip at the same address, or new samples: voices still on the old buffer go first.
            std::erase_if(voices, [&](auto& entry) {
                if (entry.second.clip.get() != clip.get()) return false;
                Release(entry.second.source);
                return true;
            });
            alDeleteBuffers(1, &cached.name);
            buffers.erase(it);
        }
        ALuint name = 0;
        // Clears any earlier error, so that the check after the upload reports only what happened
        // here.
        alGetError();
        alGenBuffers(1, &name);
        const bool stereo = clip->Channels() == 2;
        if (floatBuffers) {
            alBufferData(name, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
                         static_cast<ALsizei>(samples.size() * sizeof(float)), clip->SampleRate());
        } else {
            // Without float support the samples become 16-bit. Clamping first keeps the cast in
            // range: 1.5 becomes 32767, -1 becomes -32767, and 0.5 becomes 16383, as the fraction
            // is cut off.
            std::vector<std::int16_t> pcm(samples.size());
            std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
                return static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
            });
            alBufferData(name, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
        }
        // One check covers both creating and filling the buffer. If creation failed, `name` is
        // still 0, which OpenAL ignores on deletion. Nothing is cached, so the next Play of the
        // clip tries again.
        if (ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log("audio")->error("clip '{}' cannot become an OpenAL buffer (error 0x{:x})", clip->Name(),
                                error);
            alDeleteBuffers(1, &name);
            return 0;
        }
        buffers[clip.get()] = Buffer{clip, name, samples.data(), samples.size()};
        return name;
    }

    // Reuses an idle source before creating one, and returns 0 when OpenAL will not give another.
    ALuint Source() {
        if (idleSources.empty()) {
            ALuint source = 0;
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) return 0;
            // Placement is set once, at creation: the source sits on the listener wherever that
            // is. Release and Apply leave these values alone, so reused sources need no reset.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
            return source;
        }
        ALuint source = idleSources.back();
        idleSources.pop_back();
        return source;
    }

    // Writes all the settings each time, because a reused source still carries the gain, pitch and
    // looping of its last voice.
    static void Apply(ALuint source, const VoiceSettings& settings) {
        alSourcef(source, AL_GAIN, settings.muted ? 0.0f : settings.volume);
        alSourcef(source, AL_PITCH, settings.pitch);
        alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    }
};

OpenALDevice::OpenALDevice(Options options) : state(std::make_unique<State>()) {
    // The null device asks about the library itself, as no device is open yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw AudioError("OpenAL has no loopback device (ALC_SOFT_loopback)");
    auto loopbackOpen = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    state->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!loopbackOpen || !formatSupported || !state->renderSamples)
        throw AudioError("OpenAL's loopback functions are missing");

    // SDL opens first, paused, so the mix can be made at the rate SDL grants.
    State* s = state.get();
    // The lambda captures the heap-allocated State, whose address stays fixed. `s->device` is
    // still null here and is read at each call, so nothing may pull before Resume below.
    if (options.output == Output::Speakers)
        state->output = detail::SdlAudioOutput::Open(
            options.sampleRate, [s](float* out, int frames) { s->renderSamples(s->device, out, frames); });
    // If 44100 was asked for and SDL grants 48000, everything below mixes at 48000.
    state->sampleRate = state->output ? state->output->SampleRate() : options.sampleRate;

    state->device = loopbackOpen(nullptr);
    if (!state->device) throw AudioError("OpenAL cannot open a loopback device");
    // This format fixes the layout that the callback and RenderSamples rely on: two floats a
    // frame.
    if (!formatSupported(state->device, state->sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        throw AudioError("OpenAL cannot mix stereo floats at " + std::to_string(state->sampleRate) + " Hz");
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 state->sampleRate,
                                 ALC_MONO_SOURCES,
                                 kMonoSources,
                                 ALC_STEREO_SOURCES,
                                 kStereoSources,
                                 0};
    state->context = alcCreateContext(state->device, attributes);
    if (!state->context) throw AudioError("OpenAL cannot create a context on its loopback device");
    state->MakeCurrent();
    alDistanceModel(AL_NONE);
    // Asked only now because the query goes to the current context.
    state->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");
    // Comes last, since from here SDL's thread may call the callback at any moment and needs a
    // device with its context in place.
    if (state->output) state->output->Resume();
}

OpenALDevice::~OpenALDevice() = default;

// The id is taken before anything can fail. On the early returns it has no entry in `voices`, so
// IsPlaying gives false and Update and Stop do nothing.
VoiceId OpenALDevice::Play(const PlayRequest& request) {
    const VoiceId id = state->nextVoice++;
    if (!request.clip->HasSamples()) {
        Log("audio")->debug("clip '{}' has no samples: nothing to play on '{}'", request.clip->Name(),
                            request.sourceObject);
        return id;
    }
    state->MakeCurrent();
    // Returns the sources of finished voices before one is requested, so ended sounds do not count
    // against the limit.
    state->Sweep();
    const ALuint buffer = state->BufferFor(request.clip);
    if (!buffer) return id;
    const ALuint source = state->Source();
    if (!source) {
        // The exchange yields the old flag, so the warning appears once per device however many
        // voices are dropped.
        if (!std::exchange(state->warnedNoSource, true))
            Log("audio")->warn("no OpenAL source left for '{}' on '{}': voices beyond the limit are dropped",
                               request.clip->Name(), request.sourceObject);
        return id;
    }
    // Buffer and settings are in place before playback starts, because SDL's thread could
    // otherwise mix the first frames with the previous voice's gain or pitch.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    State::Apply(source, request.settings);
    alSourcePlay(source);
    state->voices[id] = State::Voice{source, request.clip};
    return id;
}

void OpenALDevice::Update(VoiceId voice, const VoiceSettings& settings) {
    auto it = state->voices.find(voice);
    if (it == state->voices.end()) return;
    state->MakeCurrent();
    State::Apply(it->second.source, settings);
}

void OpenALDevice::Stop(VoiceId voice) {
    auto it = state->voices.find(voice);
    if (it == state->voices.end()) return;
    state->MakeCurrent();
    // Must precede the erase, which destroys the entry holding the source name.
    state->Release(it->second.source);
    state->voices.erase(it);
}

bool OpenALDevice::IsPlaying(VoiceId voice) const {
    auto it = state->voices.find(voice);
    if (it == state->voices.end()) return false;
    state->MakeCurrent();
    return state->Playing(it->second);
}

std::vector<float> OpenALDevice::RenderSamples(int frames) {
    // A negative count gives an empty result; 512 frames give 1024 floats.
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * Channels());
    if (frames > 0) {
        // SDL's callback renders from the same device. The lock's scope ends with the render,
        // before the sweep.
        detail::SdlAudioOutput::Lock lock(state->output.get());
        state->renderSamples(state->device, out.data(), frames);
    }
    state->MakeCurrent();
    // Voices that ended within these frames give back their sources now rather than at the next
    // Play.
    state->Sweep();
    return out;
}

int OpenALDevice::SampleRate() const {
    return state->sampleRate;
}

bool OpenALDevice::HasOutput() const {
    return state->output != nullptr;
}

std::string OpenALDevice::OutputDriver() const {
    return state->output ? state->output->Driver() : std::string();
}

// Asks each source for its state instead of using the map's size, which still includes ended
// voices until the next sweep.
std::size_t OpenALDevice::PlayingCount() const {
    state->MakeCurrent();
    return static_cast<std::size_t>(
        std::count_if(state->voices.begin(), state->voices.end(),
                      [&](const auto& entry) { return state->Playing(entry.second); }));
}

}  // namespace ck
