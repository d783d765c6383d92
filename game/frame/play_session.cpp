// Stepping a game's session.
#include "game/frame/play_session.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/services.h"
#include "engine/tween/tween.h"

namespace ck {

// Opens, steps and closes the runtime that a game's session runs on. OpenRuntime has to come
// first, because the ad network, the scene and Step all dereference the runtime. Each Step
// advances one frame and then calls the subclass's AfterStep.
PlaySession::~PlaySession() {
    Close();
}

void PlaySession::OpenRuntime(std::uint64_t seed, float maxDeltaTime) {
    Runtime::Options options;
    options.seed = seed;
    options.maxDeltaTime = maxDeltaTime;
    runtime = std::make_unique<Runtime>(options);
    Input::Install(*runtime);
    Physics::Install(*runtime);
    Tweens::Install(*runtime);
}

void PlaySession::OpenAdNetwork(const SimulatedMediationNetwork::Options& options) {
    adNetwork = std::make_shared<SimulatedMediationNetwork>(options);
    adNetwork->Attach(*runtime);
    // Set hands back the SDK it replaces, which is kept for Close to restore.
    previousAdSdk = Services::Set<AdMediationSdk>(adNetwork);
}

void PlaySession::LoadScene(const std::string& name, std::function<void(Scene&)> build) {
    runtime->RegisterScene(0, name, std::move(build));
    runtime->LoadScene(0);
}

void PlaySession::Close() {
    subscriptions.Release();
    // Null on a second Close, so the SDK already put back is not overwritten with the moved-from
    // pointer.
    if (adNetwork) {
        adNetwork->Detach();
        Services::Set<AdMediationSdk>(std::move(previousAdSdk));
        adNetwork.reset();
    }
    runtime.reset();
}

void PlaySession::Step() {
    runtime->Step();
    AfterStep();
}

void PlaySession::Step(float realSeconds) {
    runtime->Step(realSeconds);
    AfterStep();
}

}  // namespace ck
