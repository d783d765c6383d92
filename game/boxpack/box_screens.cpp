// Laying out the box game's screens.
#include "game/boxpack/box_screens.h"

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/boxpack/box.h"
#include "game/boxpack/box_level_start.h"
#include "game/boxpack/box_settings.h"
#include "game/boxpack/game_controller.h"
#include "game/boxpack/item_spawner.h"
#include "game/boxpack/progress_bar_merge_pack.h"
#include "game/core/events.h"
#include "game/frame/screen_builder.h"
#include "game/frame/session_scene.h"
#include "game/ui/app_version_display.h"
#include "game/ui/counter.h"
#include "game/ui/home_panel.h"
#include "game/ui/level_index_display.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_summary_panel.h"
#include "game/ui/level_transition_panel.h"
#include "game/ui/policy_button.h"
#include "game/ui/policy_panel.h"
#include "game/ui/rate_panel.h"
#include "game/ui/settings_button.h"
#include "game/ui/settings_panel.h"
#include "game/ui/terms_button.h"
#include "game/ui/ui_shake_animation.h"

namespace ck {
namespace {

using Names = BoxScreenNames;
using Kind = ScreenBuilder::TextKind;
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};

std::string Name(std::string_view name) {
    return std::string(name);
}

// A gold bar drawn flat: a rounded gold block with a shine.
void GoldIcon(const ScreenBuilder& ui, RectTransform& element) {
    const glm::vec2 size = element.SizeDelta();
    ui.Image(element, ui.Style().coin, size.y * 0.25f).SetRaycastTarget(false);
    RectTransform& shine =
        ui.Place(element, "Shine", {0.3f, 0.7f}, {0.0f, 0.0f}, {size.x * 0.4f, size.y * 0.18f});
    ui.Image(shine, glm::vec4(1.0f, 1.0f, 1.0f, 0.55f), size.y * 0.09f).SetRaycastTarget(false);
}

// The player's coins in the top right corner; the box writes the number.
UiText& Wallet(const ScreenBuilder& ui, RectTransform& parent) {
    const ScreenStyle& st = ui.Style();
    RectTransform& wallet = ui.Place(parent, "Wallet", {1.0f, 1.0f}, {-30.0f, -46.0f}, {280.0f, 110.0f});
    ui.Image(wallet, st.pill, 55.0f).SetRaycastTarget(false);
    GoldIcon(ui, ui.Place(wallet, "Gold", {0.0f, 0.5f}, {20.0f, 0.0f}, {96.0f, 60.0f}));
    UiText& amount = ui.Label(wallet, "Amount", "0", {1.0f, 0.5f}, {-24.0f, 0.0f}, {150.0f, 90.0f},
                              st.textSize * 1.2f, st.hudText, true, Kind::Raw);
    amount.SetAlignment(TextAlign::Right);
    return amount;
}

void BuildHome(const ScreenBuilder& ui, RectTransform& safe, BoxLevelStart& start) {
    const ScreenStyle& st = ui.Style();
    start.home = &ui.Panel<HomePanel>(safe, "HomePanel", [&](HomePanel& panel, RectTransform& content) {
        // The table stays in view, a little dimmed, and out of reach until play.
        ui.Image(ui.Fill(content, "Shade", -400.0f),
                 glm::vec4(st.dim.x, st.dim.y, st.dim.z, st.dim.w * 0.45f));
        UiText& title = ui.Label(content, "Title", "BoxTitle", kTop, {0.0f, -260.0f}, {960.0f, 160.0f},
                                 st.titleSize * 1.25f, st.hudText);
        ui.HudLook(title);
        UiText& level = ui.Label(content, "LevelLabel", "LevelFormat", kTop, {0.0f, -430.0f},
                                 {600.0f, 110.0f}, st.numberSize, st.hudText, true, Kind::Key);
        ui.HudLook(level);
        level.GetGameObject().AddComponent<LevelIndexDisplay>();
        Button& play = ui.TextButton(content, Name(Names::Play), "Play", kBottom, {0.0f, 420.0f},
                                     {640.0f, 200.0f}, st.primary, st.primaryText);
        auto& wobble = play.GetGameObject().AddComponent<UIShakeAnimation>();
        wobble.speed = 30.0f;
        wobble.limit = 3.0f;
        wobble.autoPlay = true;
        panel.playButton = &play;
        ui.SymbolButton(content, Name(Names::Settings), "\xE2\x9A\x99", {0.0f, 1.0f}, {36.0f, -36.0f}, 132.0f,
                        st.pill, st.hudText)
            .GetGameObject()
            .AddComponent<SettingsButton>();
    });
}

ProgressBarMergePack& BuildHud(const ScreenBuilder& ui, RectTransform& safe, Box& box, const BoxSettings& s) {
    const ScreenStyle& st = ui.Style();
    ProgressBarMergePack* bonusBar = nullptr;
    ui.Panel<LevelPanel>(safe, "LevelPanel", [&](LevelPanel&, RectTransform& content) {
        UiText& level = ui.Label(content, "LevelLabel", "LevelFormat", kTop, {0.0f, -40.0f}, {460.0f, 110.0f},
                                 st.numberSize, st.hudText, true, Kind::Key);
        ui.HudLook(level);
        level.GetGameObject().AddComponent<LevelIndexDisplay>();
        box.goldText = &Wallet(ui, content).GetGameObject();

        // The bonus bar: a pill track, its fill growing from the left, a gold bar at its end.
        const float width = static_cast<float>(s.barMax);
        RectTransform& track = ui.Place(content, "BonusBar", kTop, {-40.0f, -175.0f}, {width, 56.0f});
        ui.Image(ui.Fill(track, "Outline", -6.0f), st.hudOutline, 34.0f).SetRaycastTarget(false);
        ui.Image(track, st.progressTrack, 28.0f).SetRaycastTarget(false);
        RectTransform& fill = ui.Place(track, "Fill", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 56.0f});
        fill.SetPivot({0.0f, 0.5f});
        ui.Image(fill, st.progressFill, 28.0f).SetRaycastTarget(false);
        GoldIcon(ui, ui.Place(track, "Goal", {1.0f, 0.5f}, {70.0f, 0.0f}, {110.0f, 70.0f}));
        UiText& label = ui.Label(track, "Label", "Bonus", kCentre, {0.0f, 0.0f}, {width, 56.0f},
                                 st.textSize * 0.8f, st.hudText);
        ui.HudLook(label);
        auto& bar = track.GetGameObject().AddComponent<ProgressBarMergePack>();
        bar.bar = &fill;
        bar.min = s.barMin;
        bar.max = s.barMax;
        bar.value = static_cast<float>(s.barMin);
        bar.decreasePerSecond = s.decreasePerSecond;
        bar.stepAdjutment = s.stepAdjutment;
        bar.bonusPctThreshold = s.bonusPctThreshold;
        bonusBar = &bar;
    });
    return *bonusBar;
}

void BuildSettings(const ScreenBuilder& ui, RectTransform& safe) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<SettingsPanel>(safe, "SettingsPanel", [&](SettingsPanel& panel, RectTransform& content) {
        ui.Dim(content);
        RectTransform& card = ui.Card(content, {900.0f, 1100.0f});
        ui.Label(card, "Title", "Settings", kTop, {0.0f, -50.0f}, {700.0f, 110.0f}, st.titleSize, st.title);
        panel.audioSettingToggle = &ui.SwitchRow(card, "SoundRow", "Sound", -220.0f, 720.0f);
        panel.musicSettingToggle = &ui.SwitchRow(card, "MusicRow", "Music", -370.0f, 720.0f);
        panel.vibrationsSettingToggle = &ui.SwitchRow(card, "VibrationRow", "Vibration", -520.0f, 720.0f);
        ui.LinkButton(card, "PrivacyPolicyLink", "PrivacyPolicy", kBottom, {0.0f, 250.0f}, {720.0f, 90.0f})
            .GetGameObject()
            .AddComponent<PolicyButton>();
        ui.LinkButton(card, "TermsLink", "TermsOfService", kBottom, {0.0f, 150.0f}, {720.0f, 90.0f})
            .GetGameObject()
            .AddComponent<TermsButton>();
        UiText& version = ui.Label(card, "Version", "VersionFormat", kBottom, {0.0f, 50.0f}, {720.0f, 70.0f},
                                   st.textSize * 0.75f, st.cardText, false, Kind::Key);
        version.GetGameObject().AddComponent<AppVersionDisplay>();
        Button& close = ui.SymbolButton(card, Name(Names::SettingsClose), "\xE2\x9C\x95", {1.0f, 1.0f},
                                        {30.0f, 30.0f}, 120.0f, st.secondary, st.secondaryText);
        close.OnClick().AddListener([] { BackToHomeRequested().Invoke(); });
    });
}

void BuildPolicy(const ScreenBuilder& ui, RectTransform& safe) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<PolicyPanel>(safe, "PolicyPanel", [&](PolicyPanel& panel, RectTransform& content) {
        ui.Image(ui.Fill(content, "Background", -400.0f), st.curtain);
        RectTransform& card = ui.Card(content, {920.0f, 1300.0f}, 40.0f);
        ui.Label(card, "Title", "PolicyTitle", kTop, {0.0f, -60.0f}, {780.0f, 120.0f}, st.titleSize,
                 st.title);
        UiText& text = ui.Label(card, "Text", "PolicyText", kTop, {0.0f, -220.0f}, {780.0f, 480.0f},
                                st.textSize, st.cardText, false);
        text.SetVerticalAlign(UiText::VerticalAlign::Top);
        ui.LinkButton(card, "PrivacyPolicyLink", "PrivacyPolicy", kBottom, {0.0f, 400.0f}, {720.0f, 90.0f})
            .GetGameObject()
            .AddComponent<PolicyButton>();
        ui.LinkButton(card, "TermsLink", "TermsOfService", kBottom, {0.0f, 300.0f}, {720.0f, 90.0f})
            .GetGameObject()
            .AddComponent<TermsButton>();
        panel.acceptButton = &ui.TextButton(card, Name(Names::PolicyAccept), "PolicyAccept", kBottom,
                                            {0.0f, 90.0f}, {600.0f, 170.0f}, st.primary, st.primaryText);
    });
}

// The summary pays the level's gold: the multiply offer waits for an ad service in this scene, so the
// one way on is the continue button.
void BuildSummary(const ScreenBuilder& ui, RectTransform& safe, const ScreenSettings& s) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<LevelSummaryPanel>(safe, "SummaryPanel", [&](LevelSummaryPanel& panel, RectTransform& content) {
        panel.scoreToCurrencyMultiplier = s.scoreToCurrencyMultiplier;
        panel.scoreToRewardProgressMultiplierCurve = s.scoreToRewardProgressMultiplierCurve;
        panel.conversionAnimationDelay = s.conversionAnimationDelay;
        panel.conversionAnimationDuration = s.conversionAnimationDuration;
        panel.buttonsAnimationDuration = s.buttonsAnimationDuration;
        panel.declineAnimationDelay = s.declineAnimationDelay;
        ui.Dim(content);
        RectTransform& card = ui.Card(content, {920.0f, 1000.0f}, 40.0f);
        ui.Label(card, "Title", "LevelCompleted", kTop, {0.0f, -60.0f}, {800.0f, 120.0f}, st.titleSize,
                 st.title);
        GoldIcon(ui, ui.Place(card, "BigGold", kTop, {0.0f, -230.0f}, {300.0f, 170.0f}));
        UiText& earned = ui.Label(card, "Earned", "EarnedFormat", kTop, {0.0f, -470.0f}, {800.0f, 120.0f},
                                  st.numberSize * 1.2f, st.coin, true, Kind::Key);
        earned.SetOutline(st.hudOutline, 5.0f);
        panel.currencyCounter = &earned.GetGameObject().AddComponent<Counter>();
        RectTransform& next = ui.Place(card, "ContinueGroup", kBottom, {0.0f, 110.0f}, {620.0f, 180.0f});
        panel.declineCurrencyButtonGroup = &next.GetGameObject().AddComponent<CanvasGroup>();
        panel.declineCurrencyButton =
            &ui.TextButton(next, Name(Names::SummaryContinue), "Continue", kCentre, {0.0f, 0.0f},
                           {620.0f, 180.0f}, st.primary, st.primaryText);
    });
}

void BuildTransition(const ScreenBuilder& ui, RectTransform& safe) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<LevelTransitionPanel>(
        safe, "TransitionPanel", [&](LevelTransitionPanel&, RectTransform& content) {
            ui.Image(ui.Fill(content, "Curtain", -400.0f), st.curtain);
            UiText& level = ui.Label(content, "LevelLabel", "LevelFormat", kCentre, {0.0f, 0.0f},
                                     {800.0f, 160.0f}, st.titleSize * 1.3f, st.hudText, true, Kind::Key);
            ui.HudLook(level);
            level.GetGameObject().AddComponent<LevelIndexDisplay>();
        });
}

void BuildRate(const ScreenBuilder& ui, RectTransform& safe, const ScreenSettings& s) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<RatePanel>(safe, "RatePanel", [&](RatePanel& panel, RectTransform& content) {
        panel.initialLevel = s.rateInitialLevel;
        ui.Dim(content);
        RectTransform& card = ui.Card(content, {920.0f, 900.0f}, 40.0f);
        ui.Label(card, "Title", "RateTitle", kTop, {0.0f, -60.0f}, {800.0f, 120.0f}, st.titleSize * 0.9f,
                 st.title);
        ui.Label(card, "Text", "RateText", kTop, {0.0f, -200.0f}, {800.0f, 90.0f}, st.textSize, st.cardText,
                 false);
        for (int i = 0; i < 5; ++i) {
            const glm::vec2 at{(static_cast<float>(i) - 2.0f) * 150.0f, -360.0f};
            ui.Label(card, "StarBack" + std::to_string(i), "\xE2\x98\x85", kTop, at, {140.0f, 140.0f}, 130.0f,
                     st.starEmpty, true, Kind::Raw);
            UiText& gold = ui.Label(card, "Star" + std::to_string(i), "\xE2\x98\x85", kTop, at,
                                    {140.0f, 140.0f}, 130.0f, st.star, true, Kind::Raw);
            gold.SetRaycastTarget(true);
            gold.GetGameObject().AddComponent<Mask>();
            Button& button = gold.GetGameObject().AddComponent<Button>();
            button.SetTargetGraphic(&gold);
            panel.stars.push_back(&button);
        }
        panel.rateSubmitButton = &ui.TextButton(card, Name(Names::RateSubmit), "RateSubmit", kBottom,
                                                {0.0f, 160.0f}, {620.0f, 170.0f}, st.primary, st.primaryText);
        panel.rateDeclineButton = &ui.LinkButton(card, Name(Names::RateLater), "RateLater", kBottom,
                                                 {0.0f, 40.0f}, {620.0f, 90.0f});
    });
}

}  // namespace

std::vector<std::string> BuildBoxScreens(Scene& scene, const BoxSettings& settings) {
    scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    // The home screen asks for the level; the session frame must not.
    if (auto* session = scene.FindObjectOfType<GameSession>()) session->requestLevelOnStart = false;
    auto& start = scene.CreateGameObject("LevelStart").AddComponent<BoxLevelStart>();

    ScreenBuilder ui(scene, settings.screens);
    RectTransform& screens = ui.Canvas("Screens", 0);
    Box* box = scene.FindObjectOfType<Box>(true);
    ProgressBarMergePack* bar = box ? &BuildHud(ui, screens, *box, settings) : nullptr;
    BuildHome(ui, screens, start);
    BuildSettings(ui, screens);

    RectTransform& levelEnd = ui.Canvas("LevelEndCanvas", 50);
    BuildSummary(ui, levelEnd, settings.screens);
    BuildRate(ui, levelEnd, settings.screens);
    BuildTransition(ui, levelEnd);
    RectTransform& gate = ui.Canvas("PolicyCanvas", 100);
    BuildPolicy(ui, gate);

    // The bar's hooks: a full bar starts the gold conversion, turns the box into its jackpot container
    // and lights the highlight; a new level empties the bar.
    if (box && bar) {
        box->progressBar = bar;
        Ref<Box> boxRef = box;
        Ref<ProgressBarMergePack> barRef = bar;
        bar->OnBonus = [boxRef] {
            Box* b = boxRef.Get();
            if (!b) return;
            GameController* controller = b->gameController.Get();
            if (!controller) return;
            if (ItemSpawner* spawner = controller->itemSpawner.Get()) spawner->BonusMode();
            b->BonusMode();
            if (GameObject* highlight = controller->bonusHighlight.Get()) highlight->SetActive(true);
        };
        bar->OnReset = [barRef] {
            if (ProgressBarMergePack* b = barRef.Get()) b->Reset();
        };
    }
    return ui.UsedKeys();
}

}  // namespace ck
