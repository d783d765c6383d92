// Playing the box game headless and drawing its last frames offscreen.
#include "game/harness/box_shot.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "game/boxpack/box_session.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/rendering/game_postprocessing.h"

namespace ck {

BoxShot::Result BoxShot::Take(const Options& options) {
    Result result;
    Renderer::Options rendererOptions;
    rendererOptions.width = options.size.x;
    rendererOptions.height = options.size.y;
    rendererOptions.offscreen = true;
    rendererOptions.resizable = false;
    rendererOptions.vsync = false;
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
        BoxSession::Options sessionOptions;
        sessionOptions.seed = options.seed;
        sessionOptions.dataFile = options.dataFile;
        BoxSession session(sessionOptions);
        const int frames = std::max(options.frames, 1);
        const int drawn = std::clamp(options.drawnFrames, 1, frames);
        for (int i = 0; i < frames - drawn; ++i)
            session.Step();
        renderer.Install(session.GetRuntime());
        Canvas::InstallOverlay(renderer);
        renderer.Finish();
        const auto start = std::chrono::steady_clock::now();
        for (int i = frames - drawn; i < frames; ++i) {
            if (i == frames - 1) renderer.CaptureNextFrame();
            session.Step();
        }
        renderer.Finish();
        result.drawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                             static_cast<double>(drawn);
        result.frames = frames;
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
