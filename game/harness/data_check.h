// `crowdkit check-data`: reads every data file and localization table the game ships the way the game
// does, and reports each problem on one line (file, field or line, and what was expected).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ck {

class DataCheck {
public:
    // Problems, one line each; empty when everything is sound:
    // - runner.json, postprocess.json, audio.json: the first field that would stop the game loading;
    // - every clip these files name without a readable sound file in assets/sounds;
    // - every layout in screens/ (the runner's own, runner_*, with the runner's bindings; the shared ones
    //   with the frame's): an unknown widget, a missing member, a button bound to nothing, with the file
    //   and the field;
    // - the localization tables (see CheckLocalizationTables), with every key the layouts use.
    static std::vector<std::string> Problems();
    // Prints what was checked and every problem; returns the process exit status (0 sound, 1 not).
    static int Run(std::ostream& out);
};

}  // namespace ck
