// The headless level loop of the runner.
#include "game/harness/runner_sim.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/core.h"
#include "engine/ui/canvas_group.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/harness/sim_setup.h"
#include "game/runner/main_character.h"
#include "game/runner/runner_session.h"
#include "game/ui/panel.h"

namespace ck {
namespace {

// Plays levels back to back in one bot-driven session and turns what happens into text lines and
// an exit status. The run loop steps the session until a level reports its end, then keeps
// stepping through the screens until the runner has restarted, and repeats. Two flags carry the
// outcome: one ends the run, the other says that it ended because game time ran out. Both limits
// are measured in game time and frames, not wall time, so a slow machine gets the same result.
std::string Format(const char* format, auto... args) {
    // A line is cut at 255 characters. The arguments go straight to snprintf, so their types must
    // match the format: strings as c_str(), 64-bit counts cast to long long.
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

const char* ResultName(LevelResult r) {
    switch (r) {
        case LevelResult::Completed: return "completed";
        case LevelResult::Failed: return "failed";
        case LevelResult::Exited: return "exited";
    }
    // Reached only by a value outside the enumerators handled above.
    return "?";
}

// The screens that are up now (their objects' names), for the line about a stall.
std::string ShownScreens(const Scene& scene) {
    std::string names;
    for (const Panel* panel : scene.FindObjectsOfType<Panel>()) {
        const CanvasGroup* content = panel->content.Get();
        if (!content || !content->GetGameObject().ActiveInHierarchy()) continue;
        names += (names.empty() ? "" : ", ") + panel->GetGameObject().Name();
    }
    return names;
}

}  // namespace

int RunnerSim::Run(const Options& options, std::ostream& out) {
    // Declared before the session, so it is destroyed after it: the session lives entirely under
    // the run's keys, platform and clock.
    SimSetup setup(options.ads);
    RunnerSession::Options sessionOptions;
    sessionOptions.seed = options.seed;
    sessionOptions.dataFile = options.dataFile;
    sessionOptions.botAds = options.ads;
    sessionOptions.adNetwork = SimSetup::Network(options.ads, options.seed);
    // Listening starts before the session is built, so ads shown during its construction would
    // count too.
    AdCounts ads;
    RunnerSession session(sessionOptions);
    auto levelIndex = GameState::Default().Get<LevelIndexSavable>();

    // The last request raised, for the line about a stall: the answer that never came was to it.
    std::string lastRequest;
    // The listener writes to lastRequest, which is declared first and therefore outlives the
    // subscription.
    const Subscription watchingRequests =
        EventProcessed::AddListener(&lastRequest, [&lastRequest](const EventProcessed& e) {
            const std::string_view name = e.InnerEvent->TypeName();
            if (name.ends_with("Requested")) lastRequest = name;
        });

    int completed = 0, failed = 0;
    // Read before the first step, because the stored index moves on as levels are completed and
    // the summary line needs the starting value.
    const int firstLevel = levelIndex->Value();
    bool stopped = false, stalled = false;
    auto step = [&] {
        // The frame count covers the whole run, so the cap is shared by all levels and the screens
        // between them.
        if (options.maxFrames > 0 && Time::FrameCount() >= options.maxFrames) return false;
        session.Step();
        return true;
    };

    for (int played = 0; played < options.levels && !stopped; ++played) {
        const int index = levelIndex->Value();
        const std::int64_t startFrame = Time::FrameCount();
        const double startTime = Time::TimeAsDouble();
        // Starts from the crowd as it stands, since the loop below samples only after a step.
        int largest = MainCharacter::Instance ? MainCharacter::Instance->Points() : 0;
        while (!session.JustFinished()) {
            if (Time::TimeAsDouble() - startTime > options.levelTimeLimit) {
                out << Format("level %d: stalled: the level did not end within %.0f s of game time\n",
                              index + 1, options.levelTimeLimit);
                stopped = stalled = true;
                break;
            }
            if (!step()) {
                out << Format("level %d: stopped by the frame cap (%lld frames)\n", index + 1,
                              static_cast<long long>(options.maxFrames));
                stopped = true;
                break;
            }
            if (auto* character = MainCharacter::Instance.Get())
                largest = std::max(largest, character->Points());
        }
        if (stopped) break;

        // Copied before the next step. The loop above ended without stopping, so a finished level
        // is present here.
        const RunnerSession::Finished finished = *session.JustFinished();
        // Any result but Completed, Exited included, is counted as failed.
        const bool won = finished.result == LevelResult::Completed;
        (won ? completed : failed) += 1;
        out << Format("level %d: %s, crowd %d, largest %d, %.2f s, %lld frames\n", index + 1,
                      ResultName(finished.result), finished.crowd, largest, Time::TimeAsDouble() - startTime,
                      static_cast<long long>(Time::FrameCount() - startFrame));
        // The bot goes through the summary or the revive offer (after the last level too, so the summary
        // stores the next level); the screens restart the runner.
        const double screensStart = Time::TimeAsDouble();
        // Forgets requests made during the level, so a stall is blamed only on one raised by the
        // screens.
        lastRequest.clear();
        while (session.BetweenLevels() && !stopped) {
            // Time is tested before stepping. A timeout sets both flags and takes no further step,
            // while the frame cap sets only stopped, which selects the message below.
            stalled = Time::TimeAsDouble() - screensStart > options.screensTimeLimit;
            stopped = stalled || !step();
        }
        if (stalled) {
            const std::string shown = ShownScreens(session.GetRuntime().ActiveScene());
            // A visible screen is the best clue, then an unanswered request; the last text is for
            // when neither is known.
            const std::string waiting =
                !shown.empty()         ? "the " + shown + " waits for an answer that never comes"
                : !lastRequest.empty() ? "nothing answered " + lastRequest + " and no screen is up"
                                       : "no screen is up and nothing restarted the runner";
            out << Format("level %d: stalled after it ended: %s (%.0f s of game time)\n", index + 1,
                          waiting.c_str(), options.screensTimeLimit);
        }
        if (stopped && !stalled)
            out << Format("stopped by the frame cap (%lld frames)\n",
                          static_cast<long long>(options.maxFrames));
        if (stopped) break;
    }

    // A level cut off midway is in neither count, but one whose screens stalled afterwards is, as
    // it had already ended.
    const int played = completed + failed;
    out << Format(
        "%d level%s from level %d: %d completed, %d failed; next level %d; %.2f s of game time, %lld frames; "
        "seed %llu\n",
        played, played == 1 ? "" : "s", firstLevel + 1, completed, failed, levelIndex->Value() + 1,
        Time::TimeAsDouble(), static_cast<long long>(Time::FrameCount()),
        static_cast<unsigned long long>(options.seed));
    out << Format("ads: %d shown, %d reward%s granted\n", ads.shown, ads.rewards,
                  ads.rewards == 1 ? "" : "s");
    // Stalled is tested first because a stall sets stopped as well.
    return stalled ? Stalled : stopped ? 1 : 0;
}

}  // namespace ck
