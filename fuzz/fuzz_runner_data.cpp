// Any bytes as assets/data/runner.json, through the loader the game starts with.
#include "fuzz/data_file_fuzzer.h"
#include "game/runner/runner_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ck::fuzz::LoadDataFile("runner.json", data, size, [] { (void)ck::RunnerSettings::Load(); });
}
