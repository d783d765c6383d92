// The designer values of a scene's screens: the palette and type sizes they are drawn in, and the
// settings of the screens that close a level. Read from the "screens" member of the scene's data file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/curve.h"
#include "game/core/fields.h"
#include "game/frame/screen_layout.h"

namespace ck {

// How the screens look. Sizes are canvas units of the 1080 x 1920 design.
struct ScreenStyle {
    glm::vec4 dim{0, 0, 0, 0.55f};  // behind a card, over the game
    glm::vec4 card{1.0f};           // the cards screens are drawn on
    glm::vec4 cardText{0.2f, 0.2f, 0.3f, 1.0f};
    glm::vec4 title{0.25f, 0.2f, 0.5f, 1.0f};
    glm::vec4 primary{0.2f, 0.8f, 0.3f, 1.0f};  // the button that moves the game on
    glm::vec4 primaryText{1.0f};
    glm::vec4 secondary{0.3f, 0.6f, 1.0f, 1.0f};  // other buttons
    glm::vec4 secondaryText{1.0f};
    glm::vec4 link{0.3f, 0.5f, 0.9f, 1.0f};
    glm::vec4 hudText{1.0f};  // numbers over the game
    glm::vec4 hudOutline{0, 0, 0, 0.6f};
    glm::vec4 coin{1.0f, 0.8f, 0.2f, 1.0f};
    glm::vec4 pill{0, 0, 0, 0.35f};  // the backing of HUD numbers
    glm::vec4 progressTrack{1, 1, 1, 0.5f};
    glm::vec4 progressFill{1.0f, 0.75f, 0.2f, 1.0f};
    glm::vec4 toggleOn{0.2f, 0.8f, 0.3f, 1.0f};
    glm::vec4 toggleOff{0.75f, 0.75f, 0.8f, 1.0f};
    glm::vec4 star{1.0f, 0.8f, 0.15f, 1.0f};
    glm::vec4 starEmpty{0.85f, 0.85f, 0.9f, 1.0f};
    glm::vec4 curtain{0.35f, 0.25f, 0.7f, 1.0f};
    glm::vec4 scorePopup{1.0f, 0.9f, 0.3f, 1.0f};
    glm::vec4 blink{1.0f, 1.0f, 1.0f, 0.7f};  // the camera blink's flash at full weight
    float cornerRadius = 48.0f;
    float titleSize = 84.0f;
    float textSize = 48.0f;
    float buttonTextSize = 60.0f;
    float numberSize = 72.0f;

    static constexpr auto Fields() {
        using F = FieldMaker<ScreenStyle>;
        using S = ScreenStyle;
        // The palette (every colour) and the type sizes (every number) are exactly these.
        return std::array{
            F::HexColor<&S::dim>("dim"),
            F::HexColor<&S::card>("card"),
            F::HexColor<&S::cardText>("cardText"),
            F::HexColor<&S::title>("title"),
            F::HexColor<&S::primary>("primary"),
            F::HexColor<&S::primaryText>("primaryText"),
            F::HexColor<&S::secondary>("secondary"),
            F::HexColor<&S::secondaryText>("secondaryText"),
            F::HexColor<&S::link>("link"),
            F::HexColor<&S::hudText>("hudText"),
            F::HexColor<&S::hudOutline>("hudOutline"),
            F::HexColor<&S::coin>("coin"),
            F::HexColor<&S::pill>("pill"),
            F::HexColor<&S::progressTrack>("progressTrack"),
            F::HexColor<&S::progressFill>("progressFill"),
            F::HexColor<&S::toggleOn>("toggleOn"),
            F::HexColor<&S::toggleOff>("toggleOff"),
            F::HexColor<&S::star>("star"),
            F::HexColor<&S::starEmpty>("starEmpty"),
            F::HexColor<&S::curtain>("curtain"),
            F::HexColor<&S::scorePopup>("scorePopup"),
            F::HexColor<&S::blink>("blink"),
            F::Float<&S::cornerRadius>("cornerRadius", 0.0f, 200.0f),
            F::Float<&S::titleSize>("titleSize", 16.0f, 200.0f),
            F::Float<&S::textSize>("textSize", 16.0f, 200.0f),
            F::Float<&S::buttonTextSize>("buttonTextSize", 16.0f, 200.0f),
            F::Float<&S::numberSize>("numberSize", 16.0f, 200.0f),
        };
    }

    // The palette and the type sizes by the names the data gives them; null for another name.
    const glm::vec4* Color(std::string_view name) const;
    const float* Size(std::string_view name) const;
    static std::vector<std::string_view> ColorNames();
    static std::vector<std::string_view> SizeNames();
};

struct ScreenSettings {
    ScreenStyle style;
    // Seconds of every panel's show and hide.
    float panelAnimationDuration = 0.25f;

    // The level summary.
    float scoreToCurrencyMultiplier = 0.1f;
    Curve scoreToRewardProgressMultiplierCurve = Curve::Constant(0.0f);
    float conversionAnimationDelay = 0.5f;
    float conversionAnimationDuration = 1.0f;
    float buttonsAnimationDuration = 0.35f;
    float declineAnimationDelay = 2.0f;

    // The rating prompt: the lowest level number it may appear at.
    int rateInitialLevel = 4;

    // The screens the scene uses: each canvas (drawn in its sorting order, later ones over earlier
    // ones) with the layouts of assets/data/screens/ built on it, in order.
    struct Canvas {
        std::string name;
        int sortingOrder = 0;
        std::vector<std::string> screens;
        std::vector<ScreenLayout> layouts;  // read by LoadLayouts, one per name in `screens`

        static constexpr auto Fields() {
            using F = FieldMaker<Canvas>;
            return std::array{
                F::String<&Canvas::name>("name"),
                F::Int<&Canvas::sortingOrder>("sortingOrder", -1000, 1000),
                F::Strings<&Canvas::screens>("screens", "layout names", 0, 64),
            };
        }
    };
    std::vector<Canvas> canvases;

    static constexpr auto Fields() {
        using F = FieldMaker<ScreenSettings>;
        using S = ScreenSettings;
        return std::array{
            F::Record<&S::style>("style"),
            F::Float<&S::panelAnimationDuration>("panelAnimationDuration", 0.0f, 5.0f),
            F::Float<&S::scoreToCurrencyMultiplier>("summary.scoreToCurrencyMultiplier", 0.0f, 100.0f),
            // A multiplier in [0, 100] at every level index up to 1000.
            F::Curve<&S::scoreToRewardProgressMultiplierCurve>(
                "summary.scoreToRewardProgressMultiplierCurve"),
            F::Float<&S::conversionAnimationDelay>("summary.conversionAnimationDelay", 0.0f, 10.0f),
            F::Float<&S::conversionAnimationDuration>("summary.conversionAnimationDuration", 0.0f, 10.0f),
            F::Float<&S::buttonsAnimationDuration>("summary.buttonsAnimationDuration", 0.0f, 10.0f),
            F::Float<&S::declineAnimationDelay>("summary.declineAnimationDelay", 0.0f, 10.0f),
            F::Int<&S::rateInitialLevel>("rate.initialLevel", 1, 1000000),
            // Left out by a game that still builds its screens in code.
            F::Rows<&S::canvases>("canvases", "canvases", 1, 64).Optional(),
        };
    }

    // Reads the layouts every canvas names, checked against `bindings` (the game's); throws
    // std::runtime_error naming the layout's file and field.
    void LoadLayouts(const ScreenBindings& bindings);

    // Reads the "screens" object; every member is required but "canvases" (a game that names no layouts
    // builds its screens in code). Throws DataError naming the field.
    static ScreenSettings FromJson(const nlohmann::json& json, const std::string& field);
    // What the field list cannot say: the reward curve stays within range at every level.
    static void CheckFields(const ScreenSettings& settings, const std::string& field);
};

}  // namespace ck
