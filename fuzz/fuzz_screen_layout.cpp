// Any bytes as a screen layout: reading it against the runner's bindings either gives a layout or stops
// with one message, never a crash (the parts and "like" layouts it names are read from the shipped data).
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/frame/screen_layout.h"
#include "game/runner/runner_screens.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ck::SetLogLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    try {
        const ck::ScreenLayout layout =
            ck::ScreenLayout::FromJson(document, "screens/fuzz.json", ck::RunnerScreenBindings());
        (void)layout.Keys();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
