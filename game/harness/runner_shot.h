// A picture of the crowd runner without a display (SessionShot with the runner's session): the bot at
// the keys, or one of the screens brought up.
#pragma once

#include "game/harness/session_shot.h"

namespace ck {

class RunnerShot {
public:
    using Options = ShotOptions;
    using Result = ShotResult;

    // Uses the preferences store set up by the caller and leaves it unsaved.
    static Result Take(const Options& options);
};

}  // namespace ck
