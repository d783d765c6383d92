// Laying out the runner's screens.
#include "game/runner/runner_screens.h"

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_messages.h"
#include "game/ads/fake_ad_button.h"
#include "game/ads/fake_ad_panel.h"
#include "game/ads/fake_ads_toggle.h"
#include "game/ads/iap_restore_button.h"
#include "game/ads/mediation_debug_button.h"
#include "game/ads/no_ads_button.h"
#include "game/core/events.h"
#include "game/core/touch_input_manager.h"
#include "game/feedback/camera_blink.h"
#include "game/feedback/feedback_event_manager.h"
#include "game/feedback/score_feedback_message.h"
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
#include "game/ui/app_version_display.h"
#include "game/ui/counter.h"
#include "game/ui/currency_counter.h"
#include "game/ui/level_index_display.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_transition_panel.h"
#include "game/ui/policy_button.h"
#include "game/ui/policy_panel.h"
#include "game/ui/rate_panel.h"
#include "game/ui/score_counter.h"
#include "game/ui/settings_button.h"
#include "game/ui/settings_panel.h"
#include "game/ui/terms_button.h"
#include "game/ui/ui_particle_jump_animation.h"
#include "game/ui/ui_shake_animation.h"

namespace ck {
namespace {

using Names = RunnerScreenNames;
using Kind = ScreenBuilder::TextKind;
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};

std::string Name(std::string_view name) {
    return std::string(name);
}

// A slider that only shows a value: a pill track with a pill fill, not draggable.
Slider& ProgressSlider(const ScreenBuilder& ui, RectTransform& parent, float y) {
    const ScreenStyle& st = ui.Style();
    RectTransform& bar = ui.Place(parent, "ProgressSlider", kTop, {0.0f, y}, {620.0f, 44.0f});
    ui.Image(ui.Fill(bar, "Outline", -6.0f), st.hudOutline, 28.0f).SetRaycastTarget(false);
    ui.Image(bar, st.progressTrack, 22.0f).SetRaycastTarget(false);
    RectTransform& area = ui.Fill(bar, "FillArea");
    RectTransform& fill = ui.Fill(area, "Fill");
    ui.Image(fill, st.progressFill, 22.0f).SetRaycastTarget(false);
    Slider& slider = bar.GetGameObject().AddComponent<Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(&fill);
    return slider;
}

// A coin: a gold disc with a shine.
void Coin(const ScreenBuilder& ui, RectTransform& element) {
    const float r = element.SizeDelta().x / 2;
    ui.Image(element, ui.Style().coin, r).SetRaycastTarget(false);
    ui.Image(ui.Fill(element, "Shine", r * 0.5f), glm::vec4(1.0f, 1.0f, 1.0f, 0.45f), r * 0.5f)
        .SetRaycastTarget(false);
}

// The player's coins in the top right corner, counting to every change; returns the coin.
RectTransform& Wallet(const ScreenBuilder& ui, RectTransform& parent, const std::string& name) {
    const ScreenStyle& st = ui.Style();
    RectTransform& wallet = ui.Place(parent, name, {1.0f, 1.0f}, {-30.0f, -46.0f}, {260.0f, 110.0f});
    ui.Image(wallet, st.pill, 55.0f).SetRaycastTarget(false);
    RectTransform& coin = ui.Place(wallet, "Coin", {0.0f, 0.5f}, {10.0f, 0.0f}, {90.0f, 90.0f});
    Coin(ui, coin);
    UiText& amount = ui.Label(wallet, "Amount", "CurrencyFormat", {1.0f, 0.5f}, {-20.0f, 0.0f},
                              {140.0f, 90.0f}, st.textSize * 1.2f, st.hudText, true, Kind::Key);
    amount.SetAlignment(TextAlign::Right);
    amount.GetGameObject().AddComponent<CurrencyCounter>();
    return coin;
}

HomePanelRush& BuildHome(const ScreenBuilder& ui, RectTransform& safe) {
    const ScreenStyle& st = ui.Style();
    return ui.Panel<HomePanelRush>(safe, "HomePanel", [&](HomePanelRush&, RectTransform& content) {
        UiText& level = ui.Label(content, "LevelLabel", "LevelFormat", kTop, {0.0f, -40.0f}, {460.0f, 110.0f},
                                 st.numberSize, st.hudText, true, Kind::Key);
        ui.HudLook(level);
        level.GetGameObject().AddComponent<LevelIndexDisplay>();

        ProgressSlider(ui, content, -165.0f).GetGameObject().AddComponent<SliderProgress>();

        ui.SymbolButton(content, Name(Names::Settings), "\xE2\x9A\x99", {0.0f, 1.0f}, {36.0f, -36.0f}, 132.0f,
                        st.pill, st.hudText)
            .GetGameObject()
            .AddComponent<SettingsButton>();
        ui.TextButton(content, Name(Names::NoAds), "NoAds", {1.0f, 1.0f}, {-36.0f, -240.0f}, {260.0f, 100.0f},
                      st.secondary, st.secondaryText)
            .GetGameObject()
            .AddComponent<NoAdsButton>();

        // The lane buttons: big, at the thumbs' reach, over the track's edges.
        const glm::vec4 face(1.0f, 1.0f, 1.0f, 0.85f);
        Button& left = ui.SymbolButton(content, Name(Names::LaneLeft), "\xE2\x97\x80", {0.0f, 0.0f},
                                       {60.0f, 80.0f}, 250.0f, face, st.title);
        Button& right = ui.SymbolButton(content, Name(Names::LaneRight), "\xE2\x96\xB6", {1.0f, 0.0f},
                                        {-60.0f, 80.0f}, 250.0f, face, st.title);
        left.OnClick().AddListener([] {
            if (auto* character = MainCharacter::Instance.Get()) character->MoveLeft();
        });
        right.OnClick().AddListener([] {
            if (auto* character = MainCharacter::Instance.Get()) character->MoveRight();
        });
    });
}

void BuildHud(const ScreenBuilder& ui, RectTransform& safe) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<LevelPanel>(safe, "LevelPanel", [&](LevelPanel&, RectTransform& content) {
        UiText& score = ui.Label(content, "ScoreLabel", "ScoreFormat", kTop, {0.0f, -225.0f}, {600.0f, 80.0f},
                                 st.textSize * 1.1f, st.hudText, true, Kind::Key);
        ui.HudLook(score);
        score.GetGameObject().AddComponent<ScoreCounter>();

        Wallet(ui, content, "Coins");
    });
}

void BuildSettings(const ScreenBuilder& ui, RectTransform& safe) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<SettingsPanel>(safe, "SettingsPanel", [&](SettingsPanel& panel, RectTransform& content) {
        ui.Dim(content);
        RectTransform& card = ui.Card(content, {900.0f, 1480.0f});
        ui.Label(card, "Title", "Settings", kTop, {0.0f, -50.0f}, {700.0f, 110.0f}, st.titleSize, st.title);
        panel.audioSettingToggle = &ui.SwitchRow(card, "SoundRow", "Sound", -220.0f, 720.0f);
        panel.musicSettingToggle = &ui.SwitchRow(card, "MusicRow", "Music", -370.0f, 720.0f);
        panel.vibrationsSettingToggle = &ui.SwitchRow(card, "VibrationRow", "Vibration", -520.0f, 720.0f);
        // Development: the simulated ad screen instead of the network, and the network's diagnostics.
        ui.SwitchRow(card, Name(Names::FakeAdsRow), "SimulatedAds", -670.0f, 720.0f)
            .GetGameObject()
            .AddComponent<FakeAdsToggle>();
        ui.LinkButton(card, Name(Names::AdDiagnostics), "AdDiagnostics", kBottom, {0.0f, 500.0f},
                      {720.0f, 90.0f})
            .GetGameObject()
            .AddComponent<MediationDebugButton>();
        ui.LinkButton(card, "RestorePurchases", "RestorePurchases", kBottom, {0.0f, 400.0f}, {720.0f, 90.0f})
            .GetGameObject()
            .AddComponent<IAPRestoreButton>();
        ui.LinkButton(card, "PrivacyPolicyLink", "PrivacyPolicy", kBottom, {0.0f, 300.0f}, {720.0f, 90.0f})
            .GetGameObject()
            .AddComponent<PolicyButton>();
        ui.LinkButton(card, "TermsLink", "TermsOfService", kBottom, {0.0f, 200.0f}, {720.0f, 90.0f})
            .GetGameObject()
            .AddComponent<TermsButton>();
        UiText& version = ui.Label(card, "Version", "VersionFormat", kBottom, {0.0f, 60.0f}, {720.0f, 70.0f},
                                   st.textSize * 0.75f, st.cardText, false, Kind::Key);
        version.GetGameObject().AddComponent<AppVersionDisplay>();

        // The runner is always inside a level, where the engine's back button would leave it; the close
        // button only goes back home.
        Button& close = ui.SymbolButton(card, Name(Names::SettingsClose), "\xE2\x9C\x95", {1.0f, 1.0f},
                                        {30.0f, 30.0f}, 120.0f, st.secondary, st.secondaryText);
        close.OnClick().AddListener([] { BackToHomeRequested().Invoke(); });
    });
}

void BuildPolicy(const ScreenBuilder& ui, RectTransform& safe) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<PolicyPanel>(safe, "PolicyPanel", [&](PolicyPanel& panel, RectTransform& content) {
        RectTransform& background = ui.Fill(content, "Background", -400.0f);
        ui.Image(background, st.curtain);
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

void BuildSummary(const ScreenBuilder& ui, RectTransform& safe, const ScreenSettings& s, bool offerAds) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<LevelSummaryPanelRush>(
        safe, "SummaryPanel", [&](LevelSummaryPanelRush& panel, RectTransform& content) {
            panel.offerAds = offerAds;
            panel.scoreToCurrencyMultiplier = s.scoreToCurrencyMultiplier;
            panel.scoreToRewardProgressMultiplierCurve = s.scoreToRewardProgressMultiplierCurve;
            panel.conversionAnimationDelay = s.conversionAnimationDelay;
            panel.conversionAnimationDuration = s.conversionAnimationDuration;
            panel.buttonsAnimationDuration = s.buttonsAnimationDuration;
            panel.declineAnimationDelay = s.declineAnimationDelay;

            ui.Dim(content);
            // The player's coins, where the earned ones fly to.
            RectTransform& walletCoin = Wallet(ui, content, "Wallet");

            RectTransform& card = ui.Card(content, {920.0f, 1000.0f}, 40.0f);
            ui.Label(card, "Title", "LevelCompleted", kTop, {0.0f, -60.0f}, {800.0f, 120.0f}, st.titleSize,
                     st.title);
            RectTransform& coin = ui.Place(card, "BigCoin", kTop, {0.0f, -220.0f}, {220.0f, 220.0f});
            Coin(ui, coin);
            UiText& earned = ui.Label(card, "Earned", "EarnedFormat", kTop, {0.0f, -470.0f}, {800.0f, 120.0f},
                                      st.numberSize * 1.2f, st.coin, true, Kind::Key);
            earned.SetOutline(st.hudOutline, 5.0f);
            panel.currencyCounter = &earned.GetGameObject().AddComponent<Counter>();

            // The earned coins fly from the big coin into the wallet at the conversion.
            auto& jump = coin.GetGameObject().AddComponent<UIParticleJumpAnimation>();
            jump.source = &coin;
            jump.destination = &walletCoin;
            jump.particleCount = 8;
            jump.vibrationsEnabled = true;
            const glm::vec4 coinColor = st.coin;
            jump.particleTemplate = Prefab("FlyingCoin", [coinColor](GameObject& root) {
                auto& rect = root.AddComponent<RectTransform>();
                rect.SetSizeDelta({70.0f, 70.0f});
                auto& image = root.AddComponent<UiImage>();
                image.SetColor(coinColor);
                image.SetSprite(Sprite::Pill());
                image.SetRaycastTarget(false);
            });
            panel.currencyAnimation = &jump;

            // Both choices appear together: the doubled coins for an ad, or straight on.
            RectTransform& choices = ui.Place(card, "Choices", kBottom, {0.0f, 40.0f}, {620.0f, 330.0f});
            panel.multiplyCurrencyButtonGroup = &choices.GetGameObject().AddComponent<CanvasGroup>();
            Button& claim = ui.TextButton(choices, Name(Names::SummaryMultiply), "ClaimX2", kTop,
                                          {0.0f, 0.0f}, {620.0f, 180.0f}, st.primary, st.primaryText);
            panel.multiplyCurrencyButton = &claim;
            // A gentle wobble that says "press me".
            auto& wobble = claim.GetGameObject().AddComponent<UIShakeAnimation>();
            wobble.speed = 30.0f;
            wobble.limit = 3.0f;
            wobble.autoPlay = true;
            Button& next =
                ui.TextButton(choices, Name(Names::SummaryContinue), "Next Level", kBottom, {0.0f, 0.0f},
                              {620.0f, 110.0f}, st.secondary, st.secondaryText, Kind::Raw);
            panel.declineCurrencyButton = &next;
            panel.buttonText =
                next.GetGameObject().GetTransform().Find("Label")->GetGameObject().GetComponent<UiText>();
        });
}

void BuildRevive(const ScreenBuilder& ui, RectTransform& safe, bool offerAds) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<RevivePanelRush>(safe, "RevivePanel", [&](RevivePanelRush& panel, RectTransform& content) {
        panel.offerAds = offerAds;
        ui.Dim(content);
        RectTransform& card = ui.Card(content, {920.0f, 900.0f}, 40.0f);
        ui.Label(card, "Title", "LevelFailed", kTop, {0.0f, -60.0f}, {800.0f, 120.0f}, st.titleSize,
                 st.title);
        ui.Label(card, "Subtitle", "ReviveTitle", kTop, {0.0f, -200.0f}, {800.0f, 90.0f}, st.textSize * 1.2f,
                 st.cardText);
        // A fallen runner: the crowd's colour, lying on its side.
        RectTransform& figure = ui.Place(card, "Figure", kTop, {0.0f, -330.0f}, {260.0f, 160.0f});
        RectTransform& body = ui.Place(figure, "Body", {0.5f, 0.5f}, {50.0f, -20.0f}, {160.0f, 80.0f});
        ui.Image(body, glm::vec4(0.18f, 0.48f, 1.0f, 1.0f), 45.0f).SetRaycastTarget(false);
        RectTransform& head = ui.Place(figure, "Head", {0.0f, 0.5f}, {10.0f, -20.0f}, {86.0f, 86.0f});
        ui.Image(head, glm::vec4(0.18f, 0.48f, 1.0f, 1.0f), 45.0f).SetRaycastTarget(false);

        RectTransform& buttons = ui.Place(card, "Buttons", kBottom, {0.0f, 40.0f}, {620.0f, 330.0f});
        panel.buttonGroup = &buttons.GetGameObject().AddComponent<CanvasGroup>();
        panel.reviveButton = &ui.TextButton(buttons, Name(Names::Revive), offerAds ? "Revive" : "TryAgain",
                                            kTop, {0.0f, 0.0f}, {620.0f, 180.0f}, st.primary, st.primaryText);
        panel.declineReviveButton = &ui.LinkButton(buttons, Name(Names::ReviveDecline), "NoThanks", kBottom,
                                                   {0.0f, 0.0f}, {620.0f, 90.0f});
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
        // Five stars: a grey one behind each gold one; the gold one is the star button's mask graphic,
        // drawn only up to the rating.
        for (int i = 0; i < 5; ++i) {
            const glm::vec2 at{(static_cast<float>(i) - 2.0f) * 150.0f, -360.0f};
            ui.Label(card, "StarBack" + std::to_string(i), "\xE2\x98\x85", kTop, at, {140.0f, 140.0f}, 130.0f,
                     st.starEmpty, true, Kind::Raw);
            UiText& gold = ui.Label(card, "Star" + std::to_string(i), "\xE2\x98\x85", kTop, at,
                                    {140.0f, 140.0f}, 130.0f, st.star, true, Kind::Raw);
            gold.SetRaycastTarget(true);
            GameObject& star = gold.GetGameObject();
            star.AddComponent<Mask>();
            Button& button = star.AddComponent<Button>();
            button.SetTargetGraphic(&gold);
            panel.stars.push_back(&button);
        }
        panel.rateSubmitButton = &ui.TextButton(card, Name(Names::RateSubmit), "RateSubmit", kBottom,
                                                {0.0f, 160.0f}, {620.0f, 170.0f}, st.primary, st.primaryText);
        panel.rateDeclineButton = &ui.LinkButton(card, Name(Names::RateLater), "RateLater", kBottom,
                                                 {0.0f, 40.0f}, {620.0f, 90.0f});
    });
}

void BuildAdsMessages(const ScreenBuilder& ui, RectTransform& safe) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<AdsMessages>(safe, "AdsMessages", [&](AdsMessages& panel, RectTransform& content) {
        RectTransform& box = ui.Place(content, "Box", kCentre, {0.0f, -300.0f}, {860.0f, 150.0f});
        ui.Image(box, st.pill, 75.0f).SetRaycastTarget(false);
        RectTransform& notReady = ui.Fill(box, "NotReady", 10.0f);
        ui.Label(notReady, "AdNotReady", st.textSize, st.hudText, true).SetRaycastTarget(false);
        RectTransform& noConnection = ui.Fill(box, "NoConnection", 10.0f);
        ui.Label(noConnection, "AdNoConnection", st.textSize, st.hudText, true).SetRaycastTarget(false);
        panel.notReadyMessage = &notReady.GetGameObject();
        panel.noConnectionMessage = &noConnection.GetGameObject();
        // The message pops in and out on its own; it never takes a touch.
        panel.animationDuration = 0.6f;
    });
}

// The simulated ads: a card for each type with one button per outcome it offers.
void BuildFakeAd(const ScreenBuilder& ui, RectTransform& safe) {
    const ScreenStyle& st = ui.Style();
    ui.Panel<FakeAdPanel>(safe, "FakeAdPanel", [&](FakeAdPanel& panel, RectTransform& content) {
        ui.Image(ui.Fill(content, "Background", -400.0f), st.curtain);
        auto outcome = [&](RectTransform& card, std::string_view name, const char* key, AdType type,
                           AdResult result, float y, bool primary) {
            Button& b = ui.TextButton(card, Name(name), key, kBottom, {0.0f, y}, {640.0f, 150.0f},
                                      primary ? st.primary : st.secondary,
                                      primary ? st.primaryText : st.secondaryText);
            auto& fake = b.GetGameObject().AddComponent<FakeAdButton>();
            fake.adType = type;
            fake.adResult = result;
        };
        RectTransform& interstitial = ui.Card(content, {900.0f, 900.0f});
        ui.Label(interstitial, "Title", "FakeInterstitial", kTop, {0.0f, -80.0f}, {780.0f, 140.0f},
                 st.titleSize, st.title);
        outcome(interstitial, Names::FakeAdClose, "FakeAdClose", AdType::Interstitial, AdResult::Watched,
                80.0f, true);
        RectTransform& rewarded = ui.Card(content, {900.0f, 1100.0f});
        ui.Label(rewarded, "Title", "FakeRewarded", kTop, {0.0f, -80.0f}, {780.0f, 140.0f}, st.titleSize,
                 st.title);
        outcome(rewarded, Names::FakeAdWatch, "FakeAdWatched", AdType::Rewarded, AdResult::Watched, 440.0f,
                true);
        outcome(rewarded, Names::FakeAdSkip, "FakeAdSkipped", AdType::Rewarded, AdResult::Skipped, 260.0f,
                false);
        outcome(rewarded, "FakeAdNotReady", "FakeAdNotReady", AdType::Rewarded, AdResult::NotReady, 80.0f,
                false);
        panel.interstitialAd = &interstitial.GetGameObject();
        panel.rewardedAd = &rewarded.GetGameObject();
    });
}

// The "+n" pop-ups: bold numbers that grow in over the crowd and float up.
void BuildScorePopups(const ScreenBuilder& ui, RectTransform& canvas) {
    RectTransform& layer = ui.Fill(canvas, "ScorePopups");
    GameObject& go = layer.GetGameObject();
    go.SetActive(false);
    auto& popups = go.AddComponent<ScoreFeedbackMessage>();
    const ScreenStyle st = ui.Style();
    popups.graphicTemplate = Prefab("ScorePopup", [st](GameObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        rect.SetSizeDelta({400.0f, 120.0f});
        auto& text = root.AddComponent<UiText>();
        text.SetFontSize(st.numberSize * 1.1f);
        text.SetBold(true);
        text.SetColor(st.scorePopup);
        text.SetOutline(st.hudOutline, 6.0f);
    });
    go.SetActive(true);
}

}  // namespace

std::vector<std::string> BuildRunnerScreens(Scene& scene, const RunnerSettings& settings) {
    scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    scene.CreateGameObject("TouchInputManager").AddComponent<TouchInputManager>();
    // The screens ask for each level when the home screen is up; the session frame must not.
    if (auto* session = scene.FindObjectOfType<GameSession>()) session->requestLevelOnStart = false;
    auto& levelStart = scene.CreateGameObject("LevelStart").AddComponent<RunnerLevelStart>();
    scene.CreateGameObject("CrowdScore").AddComponent<CrowdScore>();
    // The flash CameraBlinkRequested asks for.
    GameObject& blink = scene.CreateGameObject("CameraBlink");
    blink.AddComponent<PostprocessVolume>().color = settings.screens.style.blink;
    blink.AddComponent<CameraBlink>();

    ScreenBuilder ui(scene, settings.screens);
    RectTransform& screens = ui.Canvas("Screens", 0);
    BuildScorePopups(ui, *screens.ParentRect());
    levelStart.home = &BuildHome(ui, screens);
    BuildHud(ui, screens);
    BuildSettings(ui, screens);

    // The screens that close a level, over the game's; the curtain over them.
    RectTransform& levelEnd = ui.Canvas("LevelEndCanvas", 50);
    BuildSummary(ui, levelEnd, settings.screens, settings.ads.offerAds);
    BuildRevive(ui, levelEnd, settings.ads.offerAds);
    BuildRate(ui, levelEnd, settings.screens);
    BuildTransition(ui, levelEnd);

    // Ad messages and the simulated ad screen, over everything but the policy gate.
    RectTransform& ads = ui.Canvas("AdsCanvas", 80);
    BuildAdsMessages(ui, ads);
    BuildFakeAd(ui, ads);

    RectTransform& gate = ui.Canvas("PolicyCanvas", 100);
    BuildPolicy(ui, gate);
    return ui.UsedKeys();
}

}  // namespace ck
