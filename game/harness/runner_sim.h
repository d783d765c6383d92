// Plays the crowd runner headless, level after level, with the bot at the keys, and reports each level.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "game/runner/runner_session.h"

namespace ck {

// Daily activity sees a fixed clock: 1 January 2026, 09:00 local time, plus the game time, so the
// stored documents repeat too.
//
// The levels are played in a RunnerSession with the bot at the keys, which also does between levels
// what the screens will do (game/scenes/runner_session.h).
//
// The output depends only on the seed, the stored level index it starts from and the data: the same
// seed on the same stored state gives the same lines, byte for byte.
class RunnerSim {
public:
    struct Options {
        int levels = 1;
        std::uint64_t seed = 1;
        std::int64_t maxFrames = 0;  // 0: no cap
        std::string dataFile = "runner.json";
        // The bot's choice on every rewarded ad offer. Watch, Skip and Fail play on a simulated phone
        // (Android, unless the platform is set to a phone already) against the simulated network, which
        // always fills for Watch and Skip and never for Fail; None plays without an ad network at all (no
        // mediation key), so every interstitial passes at once and the bot declines every offer.
        BotAdChoice ads = BotAdChoice::None;
        // Game seconds after which a level that has not ended, or screens after a level that have not
        // restarted the runner (the slowest, the summary, needs a few), count as stalled.
        double levelTimeLimit = 10.0 * 60.0;
        double screensTimeLimit = 60.0;
    };

    // The status of a run that stalled: a level that did not end in time, or screens after a level that
    // did not restart the runner in time (one waiting for an answer that never comes, or a request
    // nothing answers). One line names what stalled.
    static constexpr int Stalled = 3;

    // Uses the preferences store set up by the caller. Writes one line per level and a summary to
    // `out`. Returns 0 when every level was played, 1 when the frame cap stopped it, Stalled. After the
    // summary line, one line counts the ads shown and the rewards granted. Bad scene data throws
    // std::runtime_error (one message).
    static int Run(const Options& options, std::ostream& out);
};

}  // namespace ck
