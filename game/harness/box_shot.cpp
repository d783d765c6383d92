// Taking the box game's picture.
#include "game/harness/box_shot.h"

#include "game/boxpack/box_session.h"

namespace ck {

BoxShot::Result BoxShot::Take(const Options& options) {
    // The lambda holds `options` by reference, so it may be called only while the caller's options
    // live.
    return SessionShot::Take(options, [&options](bool botPressesScreens) {
        BoxSession::Options sessionOptions;
        sessionOptions.seed = options.seed;
        // An empty name keeps the session's own default file.
        if (!options.dataFile.empty()) sessionOptions.dataFile = options.dataFile;
        sessionOptions.botPressesScreens = botPressesScreens;
        return std::make_unique<BoxSession>(sessionOptions);
    });
}

}  // namespace ck
