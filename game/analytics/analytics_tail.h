// `crowdkit analytics tail`: prints the analytics events the embedded SDK writes, as they arrive.
#pragma once

#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace ck {

class AnalyticsTail {
public:
    struct Options {
        std::filesystem::path folder;  // <data-dir>/analytics
        int last = 10;                 // events already written that are printed first
        bool follow = true;            // then wait for new ones (until `stop`)
        double pollSeconds = 0.2;
    };

    // One event line as it is printed: "2026-12-25T10:00:00.000Z LevelFinished LevelIndex=0
    // LevelResult=Completed ..." (values with spaces or quotes in JSON quotes); the raw line when it
    // is not an event.
    static std::string Format(const std::string& jsonLine);

    // Prints until `stop` is set (or at once after the last events without follow). Follows the day's
    // file into the next day's. Returns 0, or 1 when the folder cannot be read.
    static int Run(const Options& options, std::ostream& out, const std::atomic<bool>& stop);
};

}  // namespace ck
