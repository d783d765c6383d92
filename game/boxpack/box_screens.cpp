// Building the box game's screens from their layouts.
#include "game/boxpack/box_screens.h"

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/boxpack/box.h"
#include "game/boxpack/box_level_start.h"
#include "game/boxpack/box_settings.h"
#include "game/boxpack/game_controller.h"
#include "game/boxpack/item_spawner.h"
#include "game/boxpack/progress_bar_merge_pack.h"
#include "game/frame/screen_builder.h"
#include "game/frame/session_scene.h"
#include "game/ui/home_panel.h"

namespace ck {
namespace {

// The bar's numbers come from box.json; its track is as wide as a full bar's fill.
void ConfigureBonusBar(ProgressBarMergePack& bar, const BoxSettings& s) {
    bar.min = s.barMin;
    bar.max = s.barMax;
    bar.value = static_cast<float>(s.barMin);
    bar.decreasePerSecond = s.decreasePerSecond;
    bar.stepAdjutment = s.stepAdjutment;
    bar.bonusPctThreshold = s.bonusPctThreshold;
    if (auto* track = bar.GetGameObject().GetComponent<RectTransform>())
        track->SetSizeDelta({static_cast<float>(s.barMax), track->SizeDelta().y});
}

// A full bar starts the gold conversion, turns the box into its jackpot container and lights the
// highlight; a new level empties the bar.
void WireBonusBar(ProgressBarMergePack& bar, Box& box) {
    box.progressBar = &bar;
    Ref<Box> boxRef = &box;
    Ref<ProgressBarMergePack> barRef = &bar;
    bar.OnBonus = [boxRef] {
        Box* b = boxRef.Get();
        if (!b) return;
        GameController* controller = b->gameController.Get();
        if (!controller) return;
        if (ItemSpawner* spawner = controller->itemSpawner.Get()) spawner->BonusMode();
        b->BonusMode();
        if (GameObject* highlight = controller->bonusHighlight.Get()) highlight->SetActive(true);
    };
    bar.OnReset = [barRef] {
        if (ProgressBarMergePack* b = barRef.Get()) b->Reset();
    };
}

}  // namespace

const ScreenBindings& BoxScreenBindings() {
    static const ScreenBindings box = [] {
        ScreenBindings b = ScreenBindings::Frame();
        // The bonus bar on its track: `fill` is the element that grows from the left.
        b.behaviours["ProgressBarMergePack"] = {{{"fill", ScreenBindings::ParamKind::Element}},
                                                [](GameObject& element, const ScreenBindings::Args& args) {
                                                    element.AddComponent<ProgressBarMergePack>().bar =
                                                        &args.Element("fill");
                                                },
                                                false,
                                                {}};
        return b;
    }();
    return box;
}

void BuildBoxScreens(Scene& scene, const BoxSettings& settings, bool offerAds) {
    scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    // The home screen asks for the level; the session frame must not.
    if (auto* session = scene.FindObjectOfType<GameSession>()) session->requestLevelOnStart = false;
    auto& start = scene.CreateGameObject("LevelStart").AddComponent<BoxLevelStart>();

    ScreenBuilder ui(scene, settings.screens, BoxScreenBindings(),
                     offerAds ? std::vector<std::string>{"ads"} : std::vector<std::string>{});
    for (const ScreenSettings::Canvas& canvas : settings.screens.canvases) {
        RectTransform& safeArea = ui.Canvas(canvas.name, canvas.sortingOrder);
        for (const ScreenLayout& layout : canvas.layouts)
            if (auto* home = dynamic_cast<HomePanel*>(ui.Build(safeArea, layout))) start.home = home;
    }

    Box* box = scene.FindObjectOfType<Box>(true);
    ProgressBarMergePack* bar = scene.FindObjectOfType<ProgressBarMergePack>(true);
    if (bar) ConfigureBonusBar(*bar, settings);
    if (box && bar) WireBonusBar(*bar, *box);
}

}  // namespace ck
