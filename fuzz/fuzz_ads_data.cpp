// Any bytes as assets/data/ads.json, through the loader the game starts with.
#include "fuzz/data_file_fuzzer.h"
#include "game/ads/ads_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ck::fuzz::LoadDataFile("ads.json", data, size, [] { (void)ck::AdsSettings::Load(); });
}
