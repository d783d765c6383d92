// Plays the box game headless, level after level, with the bot at the pointer, and reports each level.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "game/frame/play_session.h"

namespace ck {

// The output depends only on the seed, the stored state it starts from and the data: the same seed on
// the same stored state gives the same lines, byte for byte.
class BoxSim {
public:
    struct Options {
        int levels = 1;
        std::uint64_t seed = 1;
        std::int64_t maxFrames = 0;  // 0: no cap
        std::string dataFile = "box.json";
        // The bot's answer to the summary's multiply offer (SimSetup says where the ads play). With an
        // answer other than None, a line after the summary counts the ads shown and the rewards granted.
        BotAdChoice ads = BotAdChoice::None;
    };

    // Uses the preferences store set up by the caller. Writes one line per level and a summary to
    // `out`. Returns 0 when every level was played, 1 when the frame cap or a level that never ends
    // (10 minutes of game time) stopped it. Bad scene data throws std::runtime_error (one message).
    static int Run(const Options& options, std::ostream& out);
};

}  // namespace ck
