// Taking the runner's picture.
#include "game/harness/runner_shot.h"

#include "game/runner/runner_session.h"

namespace ck {

// Hands the shared picture code a factory that builds a runner session on demand from the seed and
// bot setting. An empty data file name leaves the session's default.
RunnerShot::Result RunnerShot::Take(const Options& options) {
    return SessionShot::Take(options, [&options](bool botPressesScreens) {
        RunnerSession::Options sessionOptions;
        sessionOptions.seed = options.seed;
        if (!options.dataFile.empty()) sessionOptions.dataFile = options.dataFile;
        sessionOptions.botPressesScreens = botPressesScreens;
        return std::make_unique<RunnerSession>(sessionOptions);
    });
}

}  // namespace ck
