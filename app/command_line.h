// The crowdkit command line: its commands and options, checked, as one record (fuzzed on its own).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace ck {

struct CommonOptions {
    std::string logLevel;  // empty: each command's own default
    std::string dataDir;   // empty: the user's data folder (the box game's box/ in it)
    std::uint64_t seed = 1;
};

struct CommandLine {
    enum class Command { CheckData, Sim, Play, Shot, AnalyticsTail };
    Command command = Command::CheckData;
    CommonOptions common;
    std::string language;   // --lang as written; empty: from the locale
    std::string platform;   // --platform: desktop, android or ios; empty: from the environment
    std::string safeArea;   // --safe-area as written
    std::string assetsDir;  // --assets; empty: found from the executable

    struct Sim {
        std::string game = "session";
        std::int64_t frames = 600;
        bool framesGiven = false;  // without --frames a runner sim lasts as long as its levels
        bool traceEvents = false;
        int levels = 1;
        std::string ads = "none";  // the bot's answer to rewarded ads: watch, skip, fail or none
    } sim;
    struct Play {
        std::string game = "runner";
        glm::ivec2 size{540, 960};
    } play;
    struct Shot {
        std::string game = "runner";
        int frames = 300;
        bool framesGiven = false;
        std::string out;
        glm::ivec2 size{1080, 1920};
        int drawnFrames = 1;
        bool postProcessing = true;
        std::string screen;  // empty: the game as it is played
    } shot;
    struct Tail {
        std::string game = "runner";  // whose data folder, when --data-dir is not given
        int last = 10;                // events already logged to print first
        bool follow = true;           // then wait for new ones
    } tail;
};

struct CommandLineParse {
    std::optional<CommandLine> line;  // set when a command is to run
    int status = 0;                   // without a line: 0 after help, 2 for a bad command line
    std::string out;                  // the help text, for stdout
    std::string error;                // one line for stderr ("crowdkit: ... (see crowdkit --help)")
};

// Reads argv (argv[0] is the program). Never throws for what a user can type.
CommandLineParse ParseCommandLine(int argc, const char* const* argv);

// A whole number in decimal digits only (no sign, spaces or base prefix) within [0, max].
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t max);
// "540x960": a width and a height in pixels, each 16 to 8192.
std::optional<glm::ivec2> ParseSize(std::string_view text);

}  // namespace ck
