// A picture of the box game without a display: plays frames headless with the bot at the pointer, as
// `crowdkit sim --game box` does, on SDL's offscreen driver, and keeps the last frame.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "game/harness/runner_shot.h"

namespace ck {

class BoxShot {
public:
    struct Options {
        int frames = 420;  // frames played, at 1/60 s each; the picture is of the last
        glm::ivec2 size{1080, 1920};
        std::uint64_t seed = 1;
        std::string dataFile = "box.json";
        int drawnFrames = 1;
        bool postProcessing = true;
    };
    using Result = RunnerShot::Result;

    // Uses the preferences store set up by the caller and leaves it unsaved.
    static Result Take(const Options& options);
};

}  // namespace ck
