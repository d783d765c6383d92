// Any bytes as assets/data/postprocess.json, through the loader the game starts with.
#include "fuzz/data_file_fuzzer.h"
#include "game/rendering/mobile_postprocessing_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ck::fuzz::LoadDataFile("postprocess.json", data, size,
                                  [] { (void)ck::MobilePostprocessingSettings::Load(); });
}
