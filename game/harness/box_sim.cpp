// The headless level loop of the box game.
#include "game/harness/box_sim.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/core.h"
#include "game/boxpack/box_bot.h"
#include "game/boxpack/box_session.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/harness/sim_setup.h"

namespace ck {
namespace {

// Applied twice per level with separate start times: once to the play, once to the screens that
// follow it.
constexpr double kLevelTimeLimit = 10.0 * 60.0;  // game seconds; a level this long never ends

// Cuts a line at 255 characters, its newline included, so formats have to stay well below that.
std::string Format(const char* format, auto... args) {
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

}  // namespace

int BoxSim::Run(const Options& options, std::ostream& out) {
    // Declared before the session and so destroyed after it, since locals go in reverse order.
    SimSetup setup(options.ads);
    BoxSession::Options sessionOptions;
    sessionOptions.seed = options.seed;
    sessionOptions.dataFile = options.dataFile;
    sessionOptions.botAds = options.ads;
    sessionOptions.adNetwork = SimSetup::Network(options.ads, options.seed);
    AdCounts ads;
    BoxSession session(sessionOptions);
    auto levelIndex = GameState::Default().Get<LevelIndexSavable>();
    auto currency = GameState::Default().Get<CurrencySavable>();
    // Both starting values are read before the first step, so the summary can name the first level
    // and work out the coins earned as a difference.
    const int firstLevel = levelIndex->Value();
    const int startCurrency = currency->Value();
    int played = 0, pairs = 0, wrong = 0, gold = 0, score = 0;
    bool stopped = false;
    auto step = [&] {
        // The cap is compared with the running frame count, so it covers the whole run and not
        // each level. Nothing is stepped once it is reached.
        if (options.maxFrames > 0 && Time::FrameCount() >= options.maxFrames) return false;
        session.Step();
        return true;
    };

    // With `levels` at 0 nothing is played, yet the summary is still printed and the result is 0.
    while (played < options.levels && !stopped) {
        // Stored indexes start at 0 and printed levels at 1, so index 0 is reported as "level 1".
        const int index = levelIndex->Value();
        const double startTime = Time::TimeAsDouble();
        while (!session.JustFinished()) {
            if (Time::TimeAsDouble() - startTime > kLevelTimeLimit) {
                out << Format("level %d: unfinished after %.0f s\n", index + 1, kLevelTimeLimit);
                stopped = true;
                break;
            }
            if (!step()) {
                out << Format("level %d: stopped by the frame cap (%lld frames)\n", index + 1,
                              static_cast<long long>(options.maxFrames));
                stopped = true;
                break;
            }
        }
        // Leaves before the totals are touched: a level cut short is not counted as played.
        if (stopped) break;
        // Taken as a copy, because the values are still needed for messages after the session has
        // been stepped further.
        const BoxSession::Finished f = *session.JustFinished();
        ++played;
        pairs += f.pairs;
        wrong += f.wrongThrows;
        gold += f.goldBars;
        score += f.score;
        // The time printed is that of the play alone; the screens after the level have not been
        // stepped yet.
        out << Format("level %d: %d pairs, %d wrong throws, %d gold bars, score %d, %.2f s\n",
                      f.levelIndex + 1, f.pairs, f.wrongThrows, f.goldBars, f.score,
                      Time::TimeAsDouble() - startTime);
        // Through the summary and the curtain to the next level's start (after the last level too, so the
        // summary stores the next level and pays the coins).
        const double screensStart = Time::TimeAsDouble();
        while (session.BetweenLevels() && !stopped) {
            if (Time::TimeAsDouble() - screensStart > kLevelTimeLimit) {
                out << Format("level %d: the screens after it never started the next level\n",
                              f.levelIndex + 1);
                stopped = true;
                break;
            }
            // The frame cap can also strike here. It prints no line of its own, and the level just
            // played stays in the totals, but the run returns 1 even if that was the last level
            // asked for.
            stopped = !step();
        }
    }
    // Printed for a stopped run too, with the totals of the levels that were finished.
    out << Format(
        "%d level%s from level %d: %d pairs, %d wrong throws, %d gold bars, score %d, %d coins earned; next "
        "level %d; %.2f s of game time, %lld frames; seed %llu\n",
        played, played == 1 ? "" : "s", firstLevel + 1, pairs, wrong, gold, score,
        currency->Value() - startCurrency, levelIndex->Value() + 1, Time::TimeAsDouble(),
        static_cast<long long>(Time::FrameCount()), static_cast<unsigned long long>(options.seed));
    if (options.ads != BotAdChoice::None)
        out << Format("ads: %d shown, %d reward%s granted\n", ads.shown, ads.rewards,
                      ads.rewards == 1 ? "" : "s");
    return stopped ? 1 : 0;
}

}  // namespace ck
