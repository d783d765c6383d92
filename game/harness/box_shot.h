// A picture of the box game without a display (SessionShot with the box game's session): the bot at
// the pointer, or one of the screens brought up.
#pragma once

#include "game/harness/session_shot.h"

namespace ck {

class BoxShot {
public:
    // Long enough by default for the items to have landed and the bot to be busy.
    struct Options : ShotOptions {
        Options() { frames = 420; }
    };
    using Result = ShotResult;

    // Uses the preferences store set up by the caller and leaves it unsaved.
    static Result Take(const Options& options);
};

}  // namespace ck
