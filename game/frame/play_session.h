// What every game's session shares: a runtime with input, physics and tweens stepped frame by frame,
// the one scene it loads, optionally the simulated mediation network as the ad SDK for the session's
// lifetime, and the level that ended in the last frame. Each game's session (RunnerSession,
// BoxSession) builds its scene and says when a level ends and when the next one starts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/simulated_mediation_network.h"
#include "game/core/event.h"

namespace ck {

class Scene;

// What the bot does with an offer of a rewarded ad: accept it and watch to the end, accept it and skip
// the ad, accept it (when the network fails to fill, to see the failure), or decline every offer. An offer
// is accepted once per level; after an ad that paid nothing the bot declines.
enum class BotAdChoice { Watch, Skip, Fail, None };

class PlaySession {
public:
    virtual ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // One frame of the fixed frame time (1/60 s), or of real time.
    void Step();
    void Step(float realSeconds);

    // True from the end of a level until the screens have started the next one.
    bool BetweenLevels() const { return betweenLevels; }

    Runtime& GetRuntime() { return *runtime; }
    // The session's ad network; only for a session that opened one.
    SimulatedMediationNetwork& AdNetwork() { return *adNetwork; }

protected:
    PlaySession() = default;

    // A runtime with input, physics and tweens installed; first, before anything uses them.
    void OpenRuntime(std::uint64_t seed, float maxDeltaTime);
    // A simulated mediation network on the runtime, the current ad SDK until Close.
    void OpenAdNetwork(const SimulatedMediationNetwork::Options& options);
    // Registers the session's one scene and loads it.
    void LoadScene(const std::string& name, std::function<void(Scene&)> build);
    // Releases the session's listeners, puts the previous ad SDK back and tears the runtime down, in that
    // order, so nothing of the scene's teardown reaches the session. Runs once; the destructor calls it,
    // a subclass that cleans up after the scene calls it first.
    void Close();

    // After each frame's runtime step.
    virtual void AfterStep() {}

    bool betweenLevels = false;
    Subscriptions subscriptions;

private:
    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<SimulatedMediationNetwork> adNetwork;
    std::shared_ptr<AdMediationSdk> previousAdSdk;
};

// A session whose levels end with a record F of how they went.
template <class F>
class LevelSession : public PlaySession {
public:
    // The level that ended in the last Step; empty in every other frame.
    const std::optional<F>& JustFinished() const { return justFinished; }

protected:
    // A level ended during this frame: reported after it, and the session is between levels.
    void Finish(F finished) {
        pending = std::move(finished);
        betweenLevels = true;
    }

private:
    void AfterStep() override {
        justFinished.reset();
        if (!pending) return;
        justFinished = std::move(pending);
        pending.reset();
    }

    std::optional<F> pending;  // set by a listener during a frame
    std::optional<F> justFinished;
};

}  // namespace ck
