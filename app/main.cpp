// The crowdkit executable: the runner in a window (play), headless with the bot (sim), and a picture
// of it without a display (shot).
//
// Exit status: 0 done; 1 the command could not do its work (no display or GL for play, no GL for shot,
// bad data, an unwritable file or store); 2 a bad command line, with one line on stderr; 3 the game
// stalled, with one line naming what: a sim level that never ends or screens that never restart the
// runner, a shot's screen that never comes fully up.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/assets.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/device.h"
#include "engine/platform/gamepad_haptics.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/runtime_platform.h"
#include "engine/platform/services.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "game/analytics/analytics_tail.h"
#include "game/analytics/key_manager.h"
#include "game/analytics/local_analytics.h"
#include "game/boxpack/box_session.h"
#include "game/core/events.h"
#include "game/frame/session_scene.h"
#include "game/harness/box_shot.h"
#include "game/harness/box_sim.h"
#include "game/harness/data_check.h"
#include "game/harness/runner_shot.h"
#include "game/harness/runner_sim.h"
#include "game/rendering/game_postprocessing.h"
#include "game/runner/runner_session.h"

namespace {

using ck::CommonOptions;

// The folder a game keeps its store and analytics in: --data-dir when given, else the user's data
// folder for the runner (and the frame-only session) and its box/ subfolder for the box game, so one
// game's progress never moves the other's level.
std::filesystem::path DataDir(const std::string& dataDir, const std::string& game) {
    if (!dataDir.empty()) return std::filesystem::path(dataDir);
    return game == "box" ? ck::DefaultDataDir() / "box" : ck::DefaultDataDir();
}

// Opens the player's preferences store in the data folder; returns false with a message on failure.
bool OpenStore(const std::filesystem::path& dir) {
    auto store = ck::PrefsStore::Open(dir / ck::PrefsStore::FileName);
    if (!store) {
        std::fprintf(stderr, "crowdkit: cannot open the preferences store in %s\n", dir.string().c_str());
        return false;
    }
    ck::SetPreferences(std::move(store));
    return true;
}

// Refuses a start on data the game would run on wrong without a word (see DataCheck::StartProblems).
bool DataStarts() {
    const std::vector<std::string> problems = ck::DataCheck::StartProblems();
    for (const std::string& problem : problems)
        std::fprintf(stderr, "crowdkit: %s\n", problem.c_str());
    if (!problems.empty())
        std::fprintf(
            stderr,
            "crowdkit: the game does not start on this data (crowdkit check-data lists every problem)\n");
    return problems.empty();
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
        // The record's fields after its name; EventProcessed's one field is the record named above.
        const std::string fields = ck::FieldsSuffix(e.FieldList());
        std::printf("frame %lld: %.*s%s\n", static_cast<long long>(ck::Time::FrameCount()),
                    static_cast<int>(name.size()), name.data(), fields.c_str());
    }
};

int RunSim(const CommonOptions& common, std::int64_t frames, bool traceEvents) {
    if (!OpenStore(DataDir(common.dataDir, "session"))) return 1;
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

// Plays runner or box levels with the bot; `frames` caps the run when given; `ads` is how the bot
// answers the ad offers.
int RunGameSim(const CommonOptions& common, const std::string& game, int levels, std::int64_t frames,
               bool traceEvents, ck::BotAdChoice ads) {
    if (!OpenStore(DataDir(common.dataDir, game))) return 1;
    // Every haptic and clip of a level logs at info; the level lines are what a run is for.
    if (common.logLevel.empty()) ck::SetLogLevel("warn");
    std::optional<EventTrace> trace;
    if (traceEvents) trace.emplace();
    int result = 0;
    try {
        ck::KeyManager::LoadShipped();
        ck::LocalAnalytics analytics(DataDir(common.dataDir, game));
        // The shipped clips, so sounds last as long as they do in the window; nothing is heard.
        ck::AudioSession audio(ck::AudioSession::Mode::Headless);
        if (game == "box") {
            ck::BoxSim::Options options;
            options.levels = levels;
            options.seed = common.seed;
            options.maxFrames = frames;
            options.ads = ads;
            result = ck::BoxSim::Run(options, std::cout);
        } else {
            ck::RunnerSim::Options options;
            options.levels = levels;
            options.seed = common.seed;
            options.maxFrames = frames;
            options.ads = ads;
            result = ck::RunnerSim::Run(options, std::cout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crowdkit: %s\n", e.what());
        return 1;
    }
    std::cout.flush();
    bool saved = ck::Preferences().Save();  // a clean exit saves
    return saved ? result : 1;
}

// What to run instead when no window can be opened.
constexpr const char* kNoWindowHint =
    "run `crowdkit shot --game runner --frames 300 --out runner.png` for a picture, or `crowdkit sim --game "
    "runner --levels 5` to let the bot play";

// The window: the runner played with the arrow keys, with sound and post-processing, until Escape or
// the window closes. A clean exit saves the store.
int RunPlay(const CommonOptions& common, const std::string& game, glm::ivec2 size) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr,
                     "crowdkit: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); %s\n",
                     kNoWindowHint);
        return 1;
    }
    if (!OpenStore(DataDir(common.dataDir, game))) return 1;
    if (common.logLevel.empty()) ck::SetLogLevel("warn");

    ck::Renderer::Options options;
    options.width = size.x;
    options.height = size.y;
    options.title = "crowdkit";
    options.samples = 4;
    auto created = ck::Renderer::Create(options);
    if (!created.renderer) {
        std::fprintf(stderr, "crowdkit: cannot open the game window: %s\n", created.error.c_str());
        return 1;
    }
    ck::Renderer& renderer = *created.renderer;
    const std::string driver = renderer.VideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        std::fprintf(stderr,
                     "crowdkit: no display to open a window on (SDL chose its '%s' video driver); %s\n",
                     driver.c_str(), kNoWindowHint);
        return 1;
    }

    try {
        ck::KeyManager::LoadShipped();
        ck::LocalAnalytics analytics(DataDir(common.dataDir, game));
        // Sound: the OpenAL mix pulled by SDL's audio device (its dummy driver without a sound card).
        ck::AudioSession audio(ck::AudioSession::Mode::Speakers);
        // The post-processing pass, as assets/data/postprocess.json sets it up.
        auto post = ck::GamePostprocessing::Load();
        post->Attach(renderer);

        // One of the two sessions, stepped with the real frame time.
        std::unique_ptr<ck::RunnerSession> runner;
        std::unique_ptr<ck::BoxSession> box;
        if (game == "box") {
            ck::BoxSession::Options sessionOptions;
            sessionOptions.seed = common.seed;
            sessionOptions.bot = false;
            sessionOptions.maxDeltaTime = 0.1f;
            box = std::make_unique<ck::BoxSession>(sessionOptions);
        } else {
            ck::RunnerSession::Options sessionOptions;
            sessionOptions.seed = common.seed;
            sessionOptions.bot = false;
            sessionOptions.maxDeltaTime = 0.1f;  // a stall does not carry the crowd through a gate unseen
            runner = std::make_unique<ck::RunnerSession>(sessionOptions);
        }
        ck::Runtime& runtime = box ? box->GetRuntime() : runner->GetRuntime();
        ck::SdlInput input;  // after the session's input is installed, which clears the sources
        // Haptics rumble a game controller when one is connected (and log, as headless runs do).
        auto headlessHaptics = ck::Services::Set<ck::Haptics>(std::make_shared<ck::GamepadHaptics>());
        renderer.Install(runtime);
        ck::Canvas::InstallOverlay(renderer);

        using Clock = std::chrono::steady_clock;
        constexpr auto kShortestFrame = std::chrono::microseconds(1000000 / 120);  // without vsync
        auto last = Clock::now();
        while (true) {
            const auto now = Clock::now();
            const float seconds = std::chrono::duration<float>(now - last).count();
            if (box)
                box->Step(seconds);
            else
                runner->Step(seconds);
            last = now;
            if (input.QuitRequested() || ck::Input::GetKeyDown(ck::Key::Escape)) break;
            const auto spent = Clock::now() - now;
            if (spent < kShortestFrame) std::this_thread::sleep_for(kShortestFrame - spent);
        }
        post->Detach();
        ck::Services::Set<ck::Haptics>(std::move(headlessHaptics));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crowdkit: %s\n", e.what());
        return 1;
    }
    return ck::Preferences().Save() ? 0 : 1;  // a clean exit saves
}

// A picture of the runner after `frames` frames of the bot's play, drawn offscreen. The store is read
// (the level played is the stored one) but not saved, so the same command gives the same picture.
int RunShot(const CommonOptions& common, const std::string& game, int frames, const std::string& out,
            glm::ivec2 size, int drawnFrames, bool postProcessing, const std::string& screen) {
    // The policy gate shows on a first start only: its picture is taken on a store that is new.
    if (screen == "policy")
        ck::SetPreferences(ck::PrefsStore::InMemory());
    else if (!OpenStore(DataDir(common.dataDir, game)))
        return 1;
    if (common.logLevel.empty()) ck::SetLogLevel("warn");
    std::optional<ck::AudioSession> audio;
    try {
        audio.emplace(ck::AudioSession::Mode::Headless);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crowdkit: %s\n", e.what());
        return 1;
    }
    auto fill = [&](ck::ShotOptions& options) {
        options.frames = frames;
        options.size = size;
        options.seed = common.seed;
        options.drawnFrames = drawnFrames;
        options.postProcessing = postProcessing;
        options.screen = screen;
    };
    ck::ShotResult shot;
    if (game == "box") {
        ck::BoxShot::Options options;
        fill(options);
        shot = ck::BoxShot::Take(options);
    } else {
        ck::RunnerShot::Options options;
        fill(options);
        shot = ck::RunnerShot::Take(options);
    }
    if (!shot.error.empty()) {
        std::fprintf(stderr, "crowdkit: %s\n", shot.error.c_str());
        return shot.stalled ? 3 : 1;
    }
    if (const std::string error = shot.image.SavePng(out); !error.empty()) {
        std::fprintf(stderr, "crowdkit: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d) after %d frames, seed %llu: %d draw calls, %lld triangles, %d instances",
                out.c_str(), shot.image.width, shot.image.height, shot.frames,
                static_cast<unsigned long long>(common.seed), shot.stats.drawCalls,
                static_cast<long long>(shot.stats.triangles), shot.stats.instances);
    if (drawnFrames > 1) std::printf("; %.1f ms a drawn frame", shot.drawSeconds * 1000.0);
    std::printf("\n");
    return 0;
}

std::atomic<bool> interrupted{false};

// Prints the analytics events of the data folder, and follows them until interrupted.
int RunAnalyticsTail(const CommonOptions& common, const std::string& game, int last, bool follow) {
    std::signal(SIGINT, [](int) { interrupted = true; });
    std::signal(SIGTERM, [](int) { interrupted = true; });
    ck::AnalyticsTail::Options options;
    options.folder = ck::LocalAnalytics::Folder(DataDir(common.dataDir, game));
    options.last = last;
    options.follow = follow;
    return ck::AnalyticsTail::Run(options, std::cout, interrupted);
}

}  // namespace

int main(int argc, char** argv) {
    const ck::CommandLineParse parsed = ck::ParseCommandLine(argc, argv);
    if (!parsed.line) {
        std::fputs(parsed.out.c_str(), stdout);
        if (!parsed.error.empty()) std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return parsed.status;
    }
    const ck::CommandLine& line = *parsed.line;
    const CommonOptions& common = line.common;
    if (!common.logLevel.empty()) ck::SetLogLevel(common.logLevel);
    if (!line.language.empty() && !ck::SetDeviceLanguageOverride(line.language)) {
        std::fprintf(stderr,
                     "crowdkit: --lang: '%s' is not a language name (expected an English name such as "
                     "English, German, Russian or French) (see crowdkit --help)\n",
                     line.language.c_str());
        return 2;
    }
    if (!line.platform.empty()) {
        ck::SetCurrentPlatform(*ck::ParseRuntimePlatform(line.platform));
    } else if (const ck::PlatformSetting env = ck::PlatformFromEnvironment(); !env.error.empty()) {
        std::fprintf(
            stderr, "crowdkit: %.*s: %.*s\n", static_cast<int>(ck::PlatformEnvironmentVariable.size()),
            ck::PlatformEnvironmentVariable.data(), static_cast<int>(env.error.size()), env.error.data());
        return 2;
    } else if (env.platform) {
        ck::SetCurrentPlatform(*env.platform);
    }
    if (!line.assetsDir.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(line.assetsDir, error)) {
            std::fprintf(stderr, "crowdkit: --assets: '%s' is not a folder (see crowdkit --help)\n",
                         line.assetsDir.c_str());
            return 2;
        }
        ck::Assets::SetDir(line.assetsDir);
    } else if (!ck::Assets::Found()) {
        std::string looked;
        for (const auto& dir : ck::Assets::Candidates())
            looked += (looked.empty() ? "" : ", ") + dir.string();
        std::fprintf(stderr, "crowdkit: no assets folder (looked in %s); name one with --assets DIR\n",
                     looked.c_str());
        return 1;
    }
    if (!line.safeArea.empty()) {
        const ck::SafeAreaInsetsParse insets = ck::Screen::ParseSafeAreaInsets(line.safeArea);
        if (!insets.insets) {
            std::fprintf(stderr, "crowdkit: --safe-area: %s (see crowdkit --help)\n", insets.error.c_str());
            return 2;
        }
        ck::Screen::SetSafeAreaInsets(*insets.insets);
    }

    if (line.command == ck::CommandLine::Command::CheckData) {
        if (common.logLevel.empty()) ck::SetLogLevel("warn");
        return ck::DataCheck::Run(std::cout);
    }
    if (!DataStarts()) return 1;
    switch (line.command) {
        case ck::CommandLine::Command::CheckData: break;
        case ck::CommandLine::Command::Sim: {
            if (line.sim.game == "session") return RunSim(common, line.sim.frames, line.sim.traceEvents);
            // Without --frames the levels decide how long the run lasts.
            const std::int64_t cap = line.sim.framesGiven ? line.sim.frames : 0;
            const std::string& choice = line.sim.ads;
            const ck::BotAdChoice ads = choice == "watch"  ? ck::BotAdChoice::Watch
                                        : choice == "skip" ? ck::BotAdChoice::Skip
                                        : choice == "fail" ? ck::BotAdChoice::Fail
                                                           : ck::BotAdChoice::None;
            return RunGameSim(common, line.sim.game, line.sim.levels, cap, line.sim.traceEvents, ads);
        }
        case ck::CommandLine::Command::Play: return RunPlay(common, line.play.game, line.play.size);
        case ck::CommandLine::Command::Shot: {
            // The box game plays long enough for its items to come to rest, the bot busy at the box.
            const int played = line.shot.game == "box" && !line.shot.framesGiven ? 900 : line.shot.frames;
            return RunShot(common, line.shot.game, played, line.shot.out, line.shot.size,
                           line.shot.drawnFrames, line.shot.postProcessing, line.shot.screen);
        }
        case ck::CommandLine::Command::AnalyticsTail:
            return RunAnalyticsTail(common, line.tail.game, line.tail.last, line.tail.follow);
    }
    return 2;
}
