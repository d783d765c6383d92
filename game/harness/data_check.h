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
    // - runner.json, box.json, postprocess.json, audio.json, ads.json, keys.json: the first field that
    //   would stop the game loading (keys.json's messages never show a value), and an analytics
    //   endpoint in keys.json that the uploader refuses;
    // - every clip these files name without a readable sound file in assets/sounds;
    // - every layout in screens/ (the runner's own, runner_*, with the runner's bindings; the shared ones
    //   with the frame's): an unknown widget, a missing member, a button bound to nothing, with the file
    //   and the field;
    // - the localization tables (see CheckLocalizationTables), with every key the layouts and the box
    //   game's screens use;
    // - the post-processing shader, compiled with no effect, each effect alone and all of them, on an
    //   offscreen GL context. Where none can be made, `shaderNote` says so (and nothing is compiled).
    static std::vector<std::string> Problems(std::string* shaderNote = nullptr);
    // What refuses a start, in sim, play and shot alike, because the game would otherwise run on wrong
    // (silent sounds, every label showing its key): a clip the data names without a readable sound
    // file, and localization tables that cannot be loaded. Data files that do not load are left to
    // the loaders, which name the field.
    static std::vector<std::string> StartProblems();
    // Prints what was checked and every problem; returns the process exit status (0 sound, 1 not).
    static int Run(std::ostream& out);
};

}  // namespace ck
