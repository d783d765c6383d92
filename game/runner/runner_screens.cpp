// Building the runner's screens from their layouts.
#include "game/runner/runner_screens.h"

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/core/touch_input_manager.h"
#include "game/feedback/camera_blink.h"
#include "game/frame/screen_builder.h"
#include "game/frame/session_scene.h"
#include "game/rendering/postprocess_volume.h"
#include "game/runner/crowd_score.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/level_summary_panel_rush.h"
#include "game/runner/main_character.h"
#include "game/runner/revive_panel_rush.h"
#include "game/runner/runner_level_start.h"
#include "game/runner/runner_settings.h"
#include "game/runner/slider_progress.h"

namespace ck {

// Assembles the runner's user interface: a table ties names used in layouts to panel classes and
// button handlers, and BuildRunnerScreens feeds it to a ScreenBuilder. The table is built once, on
// first use, and shared by later calls, so its handlers hold no scene objects and look up the
// character on each click. BuildRunnerScreens first creates the helper objects, then builds the
// layouts canvas by canvas and passes the finished panels what they need.
const ScreenBindings& RunnerScreenBindings() {
    static const ScreenBindings runner = [] {
        // The additions go into this local object, which starts with the shared bindings.
        ScreenBindings b = ScreenBindings::Frame();
        b.AddVariant<HomePanelRush>("HomePanelRush", "HomePanel");
        b.AddVariant<LevelSummaryPanelRush>("LevelSummaryPanelRush", "LevelSummaryPanel");
        b.AddVariant<RevivePanelRush>("RevivePanelRush", "RevivePanel");
        b.AddComponentBehaviour<SliderProgress>("SliderProgress");
        // A layout may name this action only on an element that has a Button. With no character
        // alive, a click does nothing.
        b.actions["moveLeft"] = [](GameObject& button) {
            button.GetComponent<Button>()->OnClick().AddListener([] {
                if (auto* character = MainCharacter::Instance.Get()) character->MoveLeft();
            });
        };
        b.actions["moveRight"] = [](GameObject& button) {
            button.GetComponent<Button>()->OnClick().AddListener([] {
                if (auto* character = MainCharacter::Instance.Get()) character->MoveRight();
            });
        };
        return b;
    }();
    return runner;
}

// Expects the scene's GameSession to exist already if there is one, since its start-up request is
// switched off here, before the screens are built.
void BuildRunnerScreens(Scene& scene, const RunnerSettings& settings) {
    scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    scene.CreateGameObject("TouchInputManager").AddComponent<TouchInputManager>();
    // The screens ask for each level when the home screen is up; the session frame must not.
    if (auto* session = scene.FindObjectOfType<GameSession>()) session->requestLevelOnStart = false;
    // Created before the layouts because the loop below hands it the home panel.
    auto& levelStart = scene.CreateGameObject("LevelStart").AddComponent<RunnerLevelStart>();
    scene.CreateGameObject("CrowdScore").AddComponent<CrowdScore>();
    // The flash CameraBlinkRequested asks for.
    GameObject& blink = scene.CreateGameObject("CameraBlink");
    blink.AddComponent<PostprocessVolume>().color = settings.screens.style.blink;
    blink.AddComponent<CameraBlink>();

    const bool offerAds = settings.ads.offerAds;
    // The "ads" entry is passed on only when ads are offered; otherwise the list is empty.
    ScreenBuilder ui(scene, settings.screens, RunnerScreenBindings(),
                     offerAds ? std::vector<std::string>{"ads"} : std::vector<std::string>{});
    for (const ScreenSettings::Canvas& canvas : settings.screens.canvases) {
        RectTransform& safeArea = ui.Canvas(canvas.name, canvas.sortingOrder);
        for (const ScreenLayout& layout : canvas.layouts) {
            // The panel's concrete type decides what it receives. A null or a different panel
            // fails the three casts and is left as built.
            Panel* panel = ui.Build(safeArea, layout);
            if (auto* home = dynamic_cast<HomePanelRush*>(panel)) levelStart.home = home;
            // What the runner's end-of-level buttons do follows ads.json; it is read on a click only.
            if (auto* summary = dynamic_cast<LevelSummaryPanelRush*>(panel)) summary->offerAds = offerAds;
            if (auto* revive = dynamic_cast<RevivePanelRush*>(panel)) revive->offerAds = offerAds;
        }
    }
}

}  // namespace ck
