// The command line's commands and options, and the checks of their values.
#include "app/command_line.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <system_error>

#include <CLI/CLI.hpp>

#include "game/harness/session_shot.h"

namespace ck {
namespace {

// Turns argv into one checked CommandLine record, or into an exit status with the text to print.
// ParseCommandLine binds options to the fields of a local record, CLI11 fills them and runs the
// validators while parsing, and a last step finds the command that ran and sets the fields no
// option binds directly. ParseWholeNumber underlies both the sizes and the seeds. The size text is
// read twice: the validator only accepts or refuses it, and the value is taken once the parse has
// succeeded.
CLI::Validator SizeValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // CLI11 takes an empty string as acceptance and any other text as the error to report.
            if (!ParseSize(text))
                return "expected WIDTHxHEIGHT in pixels, each 16 to 8192 (e.g. 540x960), got '" + text + "'";
            return {};
        },
        "WxH");
}

// Seeds are written in decimal; the value is handed on without leading zeros, which the option's own
// conversion would read as octal.
CLI::Validator SeedValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // With the type's own maximum as the bound, only overflow is refused for size:
            // 18446744073709551616 does not fit and gives nullopt.
            const auto seed = ParseWholeNumber(text, std::numeric_limits<std::uint64_t>::max());
            if (!seed) return "expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
            // "010" goes on as "10". The rewrite reaches the option only because the validator is
            // attached with transform; check would discard the changed text.
            text = std::to_string(*seed);
            return {};
        },
        "SEED");
}

// Leaves result.line unset, which is how the caller knows that no command is to run and that
// status is the exit code.
CommandLineParse Refuse(std::string message) {
    CommandLineParse result;
    result.status = 2;
    result.error = "crowdkit: " + std::move(message) + " (see crowdkit --help)";
    return result;
}

}  // namespace

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t max) {
    std::uint64_t value = 0;
    // The empty test has to come first, since front() on an empty view is undefined.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit and still reports success, so
    // "12a" is caught only by comparing end with the end of the text. Overflow arrives as an error
    // code, and max is applied last.
    if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

std::optional<glm::ivec2> ParseSize(std::string_view text) {
    // The first x splits the text, so "540x960x2" leaves "960x2" as the height, which
    // ParseWholeNumber refuses. "x960" fails on its empty width.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = ParseWholeNumber(text.substr(0, x), 8192);
    const auto h = ParseWholeNumber(text.substr(x + 1), 8192);
    if (!w || !h || *w < 16 || *h < 16) return std::nullopt;
    // Both numbers are at most 8192 here, so narrowing them to int loses nothing.
    return glm::ivec2(static_cast<int>(*w), static_cast<int>(*h));
}

CommandLineParse ParseCommandLine(int argc, const char* const* argv) {
    // The options hold references to this record and to the local strings and flags below, so
    // these must stay in place until app.parse returns. A field whose option is not given keeps
    // its default from the struct.
    CommandLine line;
    CLI::App app{"crowdkit: a portrait hyper-casual game kit (crowd runner and box packing)", "crowdkit"};
    // Exactly one command must be named; the final else after the parse relies on this to mean
    // shot.
    app.require_subcommand(1);
    app.fallthrough();  // the global options may also follow the command
    CommonOptions& common = line.common;
    app.add_option("--log-level", common.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
    app.add_option("--lang", line.language,
                   "the device language to show the game in, as its English name (e.g. German; default: from "
                   "the locale)");
    app.add_option(
           "--platform", line.platform,
           "the device to behave as: desktop (default), or a simulated android or ios phone (per-phone "
           "keys, ad units, the restore button); also CROWDKIT_PLATFORM")
        ->check(CLI::IsMember({"desktop", "android", "ios"}));
    app.add_option("--safe-area", line.safeArea,
                   "pixels a simulated notch or bar keeps free: TOP, TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT");
    app.add_option("--assets", line.assetsDir,
                   "the folder of the game's data, sounds and shaders (default: the installed one, found "
                   "from where crowdkit is)");

    auto* checkData = app.add_subcommand(
        "check-data", "check every data file and localization table the game ships; one line per problem");

    auto* sim = app.add_subcommand("sim", "run the game headless with a fixed frame time and seed");
    sim->add_option("--frames", line.sim.frames, "frames to run (at 1/60 s each)")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{100000000}));
    sim->add_option("--seed", common.seed, "seed of the random generator")->transform(SeedValidator());
    sim->add_option(
        "--data-dir", common.dataDir,
        "folder of the preferences store (default: the user's data folder; the box game's box/ in it)");
    sim->add_flag("--trace-events", line.sim.traceEvents, "print every event the bus delivers");
    sim->add_option("--game", line.sim.game,
                    "session (the frame only), runner (the bot plays the crowd runner) or box (the bot packs "
                    "pairs)")
        ->check(CLI::IsMember({"session", "runner", "box"}));
    // The option is kept because its value cannot show whether it was typed: --levels 1 equals the
    // default.
    auto* levelsOption =
        sim->add_option("--levels", line.sim.levels, "levels to play (with --game runner or box)")
            ->check(CLI::Range(1, 100000));
    auto* adsOption =
        sim->add_option(
               "--ads", line.sim.ads,
               "the bot's answer to every rewarded-ad offer (with --game runner or box): watch, skip, fail "
               "(the "
               "network never fills) or none (no ad network; default); watch, skip and fail play on a "
               "simulated android phone unless --platform names one")
            ->check(CLI::IsMember({"watch", "skip", "fail", "none"}));

    auto* play = app.add_subcommand(
        "play",
        "play in a window: the runner (the lane buttons or the arrow keys steer) or the box game (drag items "
        "into the box with the mouse or a finger); Escape quits");
    play->add_option("--game", line.play.game, "the game to play: runner or box")
        ->check(CLI::IsMember({"runner", "box"}));
    // Validators run only on text the user gives, so this default must itself satisfy ParseSize,
    // whose result is dereferenced after the parse.
    std::string playSize = "540x960";
    play->add_option("--size", playSize, "window size in pixels, WIDTHxHEIGHT")->check(SizeValidator());
    play->add_option("--seed", common.seed, "seed of the random generator")->transform(SeedValidator());
    play->add_option(
        "--data-dir", common.dataDir,
        "folder of the preferences store (default: the user's data folder; the box game's box/ in it)");

    auto* shot =
        app.add_subcommand("shot", "play frames headless with the bot and write the last one as a PNG");
    shot->add_option("--game", line.shot.game, "the game to picture: runner or box")
        ->check(CLI::IsMember({"runner", "box"}));
    shot->add_option("--frames", line.shot.frames,
                     "frames to play (at 1/60 s each); the picture is of the last")
        ->check(CLI::Range(1, 1000000));
    shot->add_option("--out", line.shot.out, "the PNG file to write")->required();
    std::string shotSize = "1080x1920";
    shot->add_option("--size", shotSize, "picture size in pixels, WIDTHxHEIGHT")->check(SizeValidator());
    shot->add_option("--seed", common.seed, "seed of the random generator")->transform(SeedValidator());
    shot->add_option(
        "--data-dir", common.dataDir,
        "folder of the preferences store (default: the user's data folder; the box game's box/ in it)");
    shot->add_option("--drawn-frames", line.shot.drawnFrames,
                     "frames drawn at the end (default 1; the picture is the same, more give a frame time)")
        ->check(CLI::Range(1, 1000000));
    bool noPostprocess = false;
    shot->add_flag("--no-postprocess", noPostprocess, "draw without the post-processing pass");
    shot->add_option("--screen", line.shot.screen,
                     "the screen to picture (default: the game as it is played)")
        ->check(CLI::IsMember(SessionShot::Screens()));

    auto* analytics = app.add_subcommand("analytics", "the analytics events this machine's game has logged");
    // Plain "analytics" is a parse error, so once parsing succeeds, testing tail is enough to
    // recognise this command.
    analytics->require_subcommand(1);
    auto* tail = analytics->add_subcommand(
        "tail",
        "print the last events of <data-dir>/analytics and follow new ones as the game logs them (Ctrl-C "
        "stops); events are logged on a phone platform only (--platform android|ios)");
    tail->add_option("--data-dir", common.dataDir,
                     "the game's data folder (default: the user's data folder)");
    tail->add_option("--game", line.tail.game,
                     "whose events, when --data-dir is not given: runner or box (the box/ subfolder)")
        ->check(CLI::IsMember({"runner", "box"}));
    tail->add_option("--last", line.tail.last, "events already logged to print first")
        ->check(CLI::Range(0, 1000000));
    bool noFollow = false;
    tail->add_flag("--no-follow", noFollow, "print the last events and stop");

    CommandLineParse result;
    // Both help exceptions derive from ParseError, so their handlers must come before it;
    // otherwise --help would end as a refusal with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::ostringstream out, err;
        // exit writes the help into these streams instead of the console and returns 0, leaving
        // the printing to the caller.
        result.status = app.exit(e, out, err);
        result.out = out.str();
        return result;
    } catch (const CLI::CallForAllHelp& e) {
        std::ostringstream out, err;
        result.status = app.exit(e, out, err);
        result.out = out.str();
        return result;
    } catch (const CLI::ParseError& e) {
        // CLI11's own exit codes are dropped here, so every parse failure ends with status 2.
        return Refuse(e.what());
    }

    // A subcommand converts to true when it was named on the command line.
    if (*checkData) {
        line.command = CommandLine::Command::CheckData;
    } else if (*sim) {
        line.command = CommandLine::Command::Sim;
        // Typing --frames 600 sets this even though the number equals the default; main then
        // passes 600 as the cap of a runner or box run instead of 0.
        line.sim.framesGiven = sim->count("--frames") > 0;
        // Rules between two options wait until the parse is over, so their order on the command
        // line does not matter. "sim --levels 3" is refused because game is still "session".
        if (line.sim.game == "session" && levelsOption->count() > 0)
            return Refuse("--levels needs --game runner or box");
        if (line.sim.game == "session" && adsOption->count() > 0)
            return Refuse("--ads needs --game runner or box");
    } else if (*play) {
        line.command = CommandLine::Command::Play;
        // The optional holds a value here: the text is either the default or one that
        // SizeValidator accepted.
        line.play.size = *ParseSize(playSize);
    } else if (*tail) {
        line.command = CommandLine::Command::AnalyticsTail;
        line.tail.follow = !noFollow;
    } else {
        line.command = CommandLine::Command::Shot;
        line.shot.size = *ParseSize(shotSize);
        line.shot.postProcessing = !noPostprocess;
        line.shot.framesGiven = shot->count("--frames") > 0;
    }
    // The move comes last because the branches above still read and write the record; status stays
    // 0.
    result.line = std::move(line);
    return result;
}

}  // namespace ck
