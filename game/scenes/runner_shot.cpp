// Playing the runner headless and drawing its last frames offscreen.
#include "game/scenes/runner_shot.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/core/events.h"
#include "game/rendering/game_postprocessing.h"
#include "game/scenes/runner_session.h"

namespace ck {
namespace {

// Plays a runner session offscreen for a set number of frames and returns a picture of the last
// one with its timing and stats, or an error text. Take creates the renderer, steps the early
// frames with no renderer installed, then installs it for the final drawn ones. ShowScreen has an
// event to raise only for "settings"; "policy" works through a session option instead.
void ShowScreen(const std::string& screen) {
    if (screen == "settings") SettingsPanelRequested().Invoke();
}

}  // namespace

const std::vector<std::string>& RunnerShot::Screens() {
    static const std::vector<std::string> names = {"home", "policy", "settings"};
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
        // With the bot's screen presses off, nobody accepts the policy, so it can still be up in
        // the picture.
        sessionOptions.botPressesScreens = options.screen != "policy";
        RunnerSession session(sessionOptions);

        const int frames = std::max(options.frames, 1);
        // With 10 frames and 30 asked to be drawn, all 10 are drawn. At least one always is, which
        // keeps the division below valid.
        const int drawn = std::clamp(options.drawnFrames, 1, frames);
        // A run shorter than ScreenFrames opens the screen at frame 0.
        const int showAt = std::max(0, frames - ScreenFrames);
        auto step = [&](int i) {
            if (i == showAt) ShowScreen(options.screen);
            session.Step();
        };
        for (int i = 0; i < frames - drawn; ++i)
            step(i);
        renderer.Install(session.GetRuntime());
        Canvas::InstallOverlay(renderer);
        renderer.Finish();
        const auto start = std::chrono::steady_clock::now();
        for (int i = frames - drawn; i < frames; ++i) {
            // Requested before the step, because that step produces the frame to capture.
            if (i == frames - 1) renderer.CaptureNextFrame();
            step(i);
        }
        renderer.Finish();
        // A mean per drawn frame that includes stepping the game: 2 seconds over 4 frames gives
        // 0.5.
        result.drawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                             static_cast<double>(drawn);
        result.stats = renderer.Stats();
        if (auto capture = renderer.TakeCapture()) result.image = std::move(*capture);
        if (post) post->Detach();
    } catch (const std::exception& e) {
        result.error = e.what();
        // A failed run returns no picture next to its error.
        result.image = {};
    }
    return result;
}

}  // namespace ck
