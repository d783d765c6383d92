// Any bytes as assets/data/box.json, through the loader the game starts with.
#include "fuzz/data_file_fuzzer.h"
#include "game/boxpack/box_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ck::fuzz::LoadDataFile("box.json", data, size, [] { (void)ck::BoxSettings::Load(); });
}
