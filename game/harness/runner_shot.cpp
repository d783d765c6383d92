// Playing the runner headless and drawing its last frames offscreen.
#include "game/harness/runner_shot.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/rendering/game_postprocessing.h"
#include "game/runner/runner_session.h"
#include "game/ui/rate_panel.h"

namespace ck {
namespace {

int StoredLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}

// Brings a screen up the way the game does: by the event it answers (a level summary after a level of
// 95 points, so that coins count up).
void ShowScreen(const std::string& screen, Scene& scene) {
    if (screen == "settings") SettingsPanelRequested().Invoke();
    if (screen == "summary") {
        ScoreAdded(95, 95, glm::vec3(0.0f)).Invoke();
        LevelFinished(StoredLevelIndex(), LevelResult::Completed, 0, 0, 0).Invoke();
    }
    if (screen == "revive") LevelFinished(StoredLevelIndex(), LevelResult::Failed, 0, 0, 0).Invoke();
    if (screen == "rate") {
        if (auto* panel = scene.FindObjectOfType<RatePanel>()) {
            panel->Show(true);
            panel->SetRating(4);
        }
    }
}

// Frames from bringing the screen up to the picture: long enough for its show, and for the summary's
// coins to fly and both its buttons to appear.
int LeadFrames(const std::string& screen) {
    return screen == "summary" ? 280 : RunnerShot::ScreenFrames;
}

}  // namespace

const std::vector<std::string>& RunnerShot::Screens() {
    static const std::vector<std::string> names = {"home", "policy", "settings", "summary", "revive", "rate"};
    return names;
}

RunnerShot::Result RunnerShot::Take(const Options& options) {
    Result result;
    Renderer::Options rendererOptions;
    rendererOptions.width = options.size.x;
    rendererOptions.height = options.size.y;
    rendererOptions.offscreen = true;
    rendererOptions.resizable = false;
    rendererOptions.vsync = false;
    // First, so a machine without GL says so before playing anything.
    auto created = Renderer::Create(rendererOptions);
    if (!created.renderer) {
        result.error = created.error;
        return result;
    }
    Renderer& renderer = *created.renderer;
    try {
        std::unique_ptr<GamePostprocessing> post;
        if (options.postProcessing) {
            post = GamePostprocessing::Load();
            post->Attach(renderer);
        }
        RunnerSession::Options sessionOptions;
        sessionOptions.seed = options.seed;
        sessionOptions.dataFile = options.dataFile;
        // The bot plays on and through the gate; for a picture of a screen of its own it keeps off the
        // screens, and the gate counts as passed.
        const bool played = options.screen.empty() || options.screen == "home";
        sessionOptions.botPressesScreens = played;
        if (!played && options.screen != "policy")
            GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        RunnerSession session(sessionOptions);

        const int frames = std::max(options.frames, 1);
        const int drawn = std::clamp(options.drawnFrames, 1, frames);
        const int showAt = std::max(0, frames - LeadFrames(options.screen));
        auto step = [&](int i) {
            if (i == showAt) ShowScreen(options.screen, session.GetRuntime().ActiveScene());
            session.Step();
        };
        for (int i = 0; i < frames - drawn; ++i)
            step(i);
        renderer.Install(session.GetRuntime());
        Canvas::InstallOverlay(renderer);
        renderer.Finish();
        const auto start = std::chrono::steady_clock::now();
        for (int i = frames - drawn; i < frames; ++i) {
            if (i == frames - 1) renderer.CaptureNextFrame();
            step(i);
        }
        renderer.Finish();
        result.drawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                             static_cast<double>(drawn);
        result.stats = renderer.Stats();
        if (auto capture = renderer.TakeCapture()) result.image = std::move(*capture);
        if (post) post->Detach();
    } catch (const std::exception& e) {
        result.error = e.what();
        result.image = {};
    }
    return result;
}

}  // namespace ck
