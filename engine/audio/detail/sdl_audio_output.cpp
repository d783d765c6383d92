// Opening SDL's audio device, with the dummy driver when there is no sound card.
#include "engine/audio/detail/sdl_audio_output.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace ck::detail {

namespace {

// Ten callbacks a frame at 60 fps would be wasteful, one would be late: about 23 ms at 44.1 kHz.
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int rate, Render render) {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->render = std::move(render);

    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Pull;
    want.userdata = output.get();

    auto tryOpen = [&]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec have{};
        output->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (output->device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        output->sampleRate = have.freq;
        const char* name = SDL_GetCurrentAudioDriver();
        output->driver = name ? name : "";
        return true;
    };

    if (tryOpen()) {
        Log("audio")->info("sound output: SDL's '{}' driver at {} Hz", output->driver, output->sampleRate);
        return output;
    }
    std::string reason = SDL_GetError();
    // The dummy driver only replaces a driver this device chose; one that someone else started stays.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = tryOpen();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (opened) {
            Log("audio")->info("no sound device ({}): SDL's dummy driver takes its place", reason);
            return output;
        }
        reason += std::string("; dummy driver: ") + SDL_GetError();
    }
    Log("audio")->warn("no sound output: {}", reason);
    return nullptr;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);  // returns once SDL's thread has left the callback for good
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Resume() {
    SDL_PauseAudioDevice(device, 0);
}

void SdlAudioOutput::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    output.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

SdlAudioOutput::Lock::Lock(const SdlAudioOutput* output) : device(output ? output->device : 0) {
    if (device) SDL_LockAudioDevice(device);
}

SdlAudioOutput::Lock::~Lock() {
    if (device) SDL_UnlockAudioDevice(device);
}

}  // namespace ck::detail
