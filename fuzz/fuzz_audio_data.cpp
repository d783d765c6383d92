// Any bytes as assets/data/audio.json, through the loader the game starts with.
#include "fuzz/data_file_fuzzer.h"
#include "game/frame/scene_audio_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ck::fuzz::LoadDataFile("audio.json", data, size, [] { (void)ck::SceneAudioSettings::Load(); });
}
