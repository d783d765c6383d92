// The crowdkit executable: command-line front end for the headless game and, later, the window.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs_store.h"
#include "game/core/events.h"
#include "game/scenes/runner_sim.h"
#include "game/scenes/session_scene.h"

namespace {

struct CommonOptions {
    std::string logLevel;
    std::string dataDir;
    std::uint64_t seed = 1;
};

// Opens the player's preferences store in the data folder; returns false with a message on failure.
bool OpenStore(const std::string& dataDir) {
    std::filesystem::path dir = dataDir.empty() ? ck::DefaultDataDir() : std::filesystem::path(dataDir);
    auto store = ck::PrefsStore::Open(dir / ck::PrefsStore::FileName);
    if (!store) {
        std::fprintf(stderr, "crowdkit: cannot open the preferences store in %s\n", dir.string().c_str());
        return false;
    }
    ck::SetPreferences(std::move(store));
    return true;
}

// Prints every delivery the bus makes, in delivery order.
class EventTrace {
public:
    EventTrace() { ck::EventQueue::SetObserver(&Print); }
    ~EventTrace() { ck::EventQueue::SetObserver(nullptr); }

private:
    static void Print(const ck::AbstractEvent& e) {
        auto name = e.TypeName();
        if (auto* processed = dynamic_cast<const ck::EventProcessed*>(&e)) {
            auto inner = processed->InnerEvent->TypeName();
            std::printf("frame %lld: EventProcessed(%.*s)\n", static_cast<long long>(ck::Time::FrameCount()),
                        static_cast<int>(inner.size()), inner.data());
            return;
        }
        std::printf("frame %lld: %.*s\n", static_cast<long long>(ck::Time::FrameCount()), static_cast<int>(name.size()),
                    name.data());
    }
};

int RunSim(const CommonOptions& common, std::int64_t frames, bool traceEvents) {
    if (!OpenStore(common.dataDir)) return 1;
    ck::Runtime::Options options;
    options.seed = common.seed;
    ck::Runtime runtime(options);
    ck::Input::Install(runtime);
    std::optional<EventTrace> trace;
    if (traceEvents) trace.emplace();
    runtime.RegisterScene(0, "Session", ck::BuildSessionScene);
    runtime.LoadScene(0);
    runtime.Run(frames);
    std::printf("ran %lld frames (%.2f s of game time), seed %llu\n", static_cast<long long>(frames),
                ck::Time::TimeSinceStart(), static_cast<unsigned long long>(common.seed));
    bool saved = ck::Preferences().Save();  // a clean exit saves
    return saved ? 0 : 1;
}

// Plays runner levels with the bot; `frames` caps the run when given.
int RunRunnerSim(const CommonOptions& common, int levels, std::int64_t frames, bool traceEvents) {
    if (!OpenStore(common.dataDir)) return 1;
    // Every haptic and clip of a level logs at info; the level lines are what a run is for.
    if (common.logLevel.empty()) ck::SetLogLevel("warn");
    std::optional<EventTrace> trace;
    if (traceEvents) trace.emplace();
    ck::RunnerSim::Options options;
    options.levels = levels;
    options.seed = common.seed;
    options.maxFrames = frames;
    int result = 0;
    try {
        result = ck::RunnerSim::Run(options, std::cout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crowdkit: %s\n", e.what());
        return 1;
    }
    std::cout.flush();
    bool saved = ck::Preferences().Save();  // a clean exit saves
    return saved ? result : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"crowdkit: a portrait hyper-casual game kit (crowd runner and box packing)", "crowdkit"};
    app.require_subcommand(1);
    CommonOptions common;
    app.add_option("--log-level", common.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));

    auto* sim = app.add_subcommand("sim", "run the game headless with a fixed frame time and seed");
    std::int64_t frames = 600;
    bool traceEvents = false;
    sim->add_option("--frames", frames, "frames to run (at 1/60 s each)")->check(CLI::Range(std::int64_t{1}, std::int64_t{100000000}));
    sim->add_option("--seed", common.seed, "seed of the random generator");
    sim->add_option("--data-dir", common.dataDir, "folder of the preferences store (default: the user's data folder)");
    sim->add_flag("--trace-events", traceEvents, "print every event the bus delivers");
    std::string game = "session";
    int levels = 1;
    sim->add_option("--game", game, "session (the frame only) or runner (the bot plays the crowd runner)")
        ->check(CLI::IsMember({"session", "runner"}));
    auto* levelsOption = sim->add_option("--levels", levels, "runner levels to play (with --game runner)")
                             ->check(CLI::Range(1, 100000));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "crowdkit: %s (see crowdkit --help)\n", e.what());
        return 2;
    }
    if (!common.logLevel.empty()) ck::SetLogLevel(common.logLevel);

    if (*sim) {
        if (game == "runner") {
            // Without --frames the levels decide how long the run lasts.
            const std::int64_t cap = sim->count("--frames") > 0 ? frames : 0;
            return RunRunnerSim(common, levels, cap, traceEvents);
        }
        if (levelsOption->count() > 0) {
            std::fprintf(stderr, "crowdkit: --levels needs --game runner (see crowdkit --help)\n");
            return 2;
        }
        return RunSim(common, frames, traceEvents);
    }
    return 2;
}
