// Playing a game's session headless and drawing its last frames offscreen.
#include "game/harness/session_shot.h"

#include <cmath>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/frame/play_session.h"
#include "game/rendering/game_postprocessing.h"
#include "game/ui/home_panel.h"
#include "game/ui/level_summary_panel.h"
#include "game/ui/policy_panel.h"
#include "game/ui/rate_panel.h"
#include "game/ui/revive_panel.h"
#include "game/ui/settings_panel.h"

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
    return screen == "summary" ? 150 : SessionShot::ScreenFrames;
}

// The panel a screen's picture is of; null for the game as it is played.
Panel* ScreenPanel(const std::string& screen, const Scene& scene) {
    if (screen == "policy") return scene.FindObjectOfType<PolicyPanel>(true);
    if (screen == "home") return scene.FindObjectOfType<HomePanel>(true);
    if (screen == "settings") return scene.FindObjectOfType<SettingsPanel>(true);
    if (screen == "summary") return scene.FindObjectOfType<LevelSummaryPanel>(true);
    if (screen == "revive") return scene.FindObjectOfType<RevivePanel>(true);
    if (screen == "rate") return scene.FindObjectOfType<RatePanel>(true);
    return nullptr;
}

// The policy gate and the home screen come up by themselves; the others are brought up.
bool BroughtUp(const std::string& screen) {
    return !screen.empty() && screen != "home" && screen != "policy";
}

// Whether those may be brought up: the game is under way, as when a player could reach them (the home
// screen has been up, or a level started without it, as the box game's first level does).
bool MayBringUp(const Scene& scene, bool levelStarted) {
    const HomePanel* home = scene.FindObjectOfType<HomePanel>(true);
    return home && (home->WasShown() || levelStarted);
}

// Fully shown: its show has ended (the content takes the pointer again) and every group in it is
// opaque and at its full size (the summary's buttons grow in after its count).
bool FullyShown(const Panel& panel) {
    const CanvasGroup* content = panel.content.Get();
    if (!content || !content->GetGameObject().ActiveInHierarchy() || !content->BlocksRaycasts()) return false;
    for (const CanvasGroup* group : content->GetGameObject().GetComponentsInChildren<CanvasGroup>())
        if (group->Alpha() < 1.0f || std::abs(group->GetTransform().LocalScale().x - 1.0f) > 1e-4f)
            return false;
    return true;
}

}  // namespace

const std::vector<std::string>& SessionShot::Screens() {
    static const std::vector<std::string> names = {"home", "policy", "settings", "summary", "revive", "rate"};
    return names;
}

ShotResult SessionShot::Take(const ShotOptions& options, const Start& start) {
    ShotResult result;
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
        // The bot plays on and through the gate; for a picture of a screen of its own it keeps off the
        // screens, and the gate counts as passed.
        const bool played = options.screen.empty() || options.screen == "home";
        if (!played && options.screen != "policy")
            GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        bool levelStarted = false;
        const Subscription watchingLevels = LevelStarted::AddListener(
            &levelStarted, [&levelStarted](const LevelStarted&) { levelStarted = true; });
        const std::unique_ptr<PlaySession> owned = start(played);
        PlaySession& session = *owned;

        // The screen is brought up LeadFrames before the last frame, or as soon as it may be; the
        // picture waits until it is fully shown, however few frames were asked for.
        const int frames = std::max(options.frames, 1);
        const int drawn = std::clamp(options.drawnFrames, 1, frames);
        const int showAt = std::max(0, frames - LeadFrames(options.screen));
        const Scene& scene = session.GetRuntime().ActiveScene();
        const Panel* panel = ScreenPanel(options.screen, scene);
        if (!options.screen.empty() && !panel) {
            result.stalled = true;
            throw std::runtime_error("no " + options.screen + " screen in the scene");
        }
        bool broughtUp = !BroughtUp(options.screen);
        int i = 0;
        auto step = [&] {
            if (!broughtUp && i >= showAt && MayBringUp(scene, levelStarted)) {
                ShowScreen(options.screen, session.GetRuntime().ActiveScene());
                broughtUp = true;
            }
            session.Step();
            ++i;
        };
        const auto ready = [&] { return !panel || (broughtUp && FullyShown(*panel)); };
        const int lastFrame = frames + ScreenWaitFrames;
        while (i < frames - drawn || !ready()) {
            if (i >= lastFrame) {
                result.stalled = true;
                throw std::runtime_error("the " + options.screen + " screen was not fully shown after " +
                                         std::to_string(i) + " frames");
            }
            step();
        }
        renderer.Install(session.GetRuntime());
        Canvas::InstallOverlay(renderer);
        renderer.Finish();
        const auto start = std::chrono::steady_clock::now();
        for (int d = 0; d < drawn; ++d) {
            if (d == drawn - 1) renderer.CaptureNextFrame();
            step();
        }
        renderer.Finish();
        result.drawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                             static_cast<double>(drawn);
        result.frames = i;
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
