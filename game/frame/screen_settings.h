// The designer values of a scene's screens: the palette and type sizes they are drawn in, and the
// settings of the screens that close a level. Read from the "screens" member of the scene's data file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/curve.h"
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
    };
    std::vector<Canvas> canvases;

    // Reads the layouts every canvas names, checked against `bindings` (the game's); throws
    // std::runtime_error naming the layout's file and field.
    void LoadLayouts(const ScreenBindings& bindings);

    // Reads the "screens" object; every member is required but "canvases" (a game that names no layouts
    // builds its screens in code). Throws DataError naming the field.
    static ScreenSettings FromJson(const nlohmann::json& json, const std::string& field);
};

}  // namespace ck
