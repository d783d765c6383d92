// Reading and checking the screens' data.
#include "game/frame/screen_settings.h"

#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/json_fields.h"

namespace ck {

using namespace json_fields;

ScreenSettings ScreenSettings::FromJson(const nlohmann::json& j, const std::string& field) {
    Object(j, field, {"style", "panelAnimationDuration", "summary", "rate"});
    ScreenSettings s;

    // The style's members are exactly the two tables below.
    const std::string sf = Member(field, "style");
    ScreenStyle& st = s.style;
    const std::pair<std::string_view, glm::vec4*> colors[] = {{"dim", &st.dim},
                                                              {"card", &st.card},
                                                              {"cardText", &st.cardText},
                                                              {"title", &st.title},
                                                              {"primary", &st.primary},
                                                              {"primaryText", &st.primaryText},
                                                              {"secondary", &st.secondary},
                                                              {"secondaryText", &st.secondaryText},
                                                              {"link", &st.link},
                                                              {"hudText", &st.hudText},
                                                              {"hudOutline", &st.hudOutline},
                                                              {"coin", &st.coin},
                                                              {"pill", &st.pill},
                                                              {"progressTrack", &st.progressTrack},
                                                              {"progressFill", &st.progressFill},
                                                              {"toggleOn", &st.toggleOn},
                                                              {"toggleOff", &st.toggleOff},
                                                              {"star", &st.star},
                                                              {"starEmpty", &st.starEmpty},
                                                              {"curtain", &st.curtain},
                                                              {"scorePopup", &st.scorePopup},
                                                              {"blink", &st.blink}};
    struct Size {
        std::string_view name;
        float* target;
        float min, max;
    };
    const Size sizes[] = {{"cornerRadius", &st.cornerRadius, 0.0f, 200.0f},
                          {"titleSize", &st.titleSize, 16.0f, 200.0f},
                          {"textSize", &st.textSize, 16.0f, 200.0f},
                          {"buttonTextSize", &st.buttonTextSize, 16.0f, 200.0f},
                          {"numberSize", &st.numberSize, 16.0f, 200.0f}};
    std::vector<std::string_view> members;
    for (const auto& [name, target] : colors)
        members.push_back(name);
    for (const Size& size : sizes)
        members.push_back(size.name);
    const auto& style = Object(j["style"], sf, members);
    for (const auto& [name, target] : colors)
        *target = HexColor(style[std::string(name)], Member(sf, name));
    for (const Size& size : sizes)
        *size.target = Float(style[std::string(size.name)], Member(sf, size.name), size.min, size.max);

    s.panelAnimationDuration =
        Float(j["panelAnimationDuration"], Member(field, "panelAnimationDuration"), 0.0f, 5.0f);

    const std::string mf = Member(field, "summary");
    const auto& summary = Object(
        j["summary"], mf,
        {"scoreToCurrencyMultiplier", "scoreToRewardProgressMultiplierCurve", "conversionAnimationDelay",
         "conversionAnimationDuration", "buttonsAnimationDuration", "declineAnimationDelay"});
    s.scoreToCurrencyMultiplier =
        Float(summary["scoreToCurrencyMultiplier"], Member(mf, "scoreToCurrencyMultiplier"), 0.0f, 100.0f);
    const std::string cf = Member(mf, "scoreToRewardProgressMultiplierCurve");
    s.scoreToRewardProgressMultiplierCurve =
        Curve::FromJson(summary["scoreToRewardProgressMultiplierCurve"], cf);
    for (int level = 0; level <= 1000; ++level) {
        const float v = s.scoreToRewardProgressMultiplierCurve.Evaluate(static_cast<float>(level));
        if (!(v >= 0.0f && v <= 100.0f))
            throw DataError(cf, "a multiplier in [0, 100] at every level index up to 1000, got " +
                                    std::to_string(v) + " at level index " + std::to_string(level));
    }
    s.conversionAnimationDelay =
        Float(summary["conversionAnimationDelay"], Member(mf, "conversionAnimationDelay"), 0.0f, 10.0f);
    s.conversionAnimationDuration =
        Float(summary["conversionAnimationDuration"], Member(mf, "conversionAnimationDuration"), 0.0f, 10.0f);
    s.buttonsAnimationDuration =
        Float(summary["buttonsAnimationDuration"], Member(mf, "buttonsAnimationDuration"), 0.0f, 10.0f);
    s.declineAnimationDelay =
        Float(summary["declineAnimationDelay"], Member(mf, "declineAnimationDelay"), 0.0f, 10.0f);

    const auto& rate = Object(j["rate"], Member(field, "rate"), {"initialLevel"});
    s.rateInitialLevel = Int(rate["initialLevel"], Member(field, "rate.initialLevel"), 1, 1000000);
    return s;
}

}  // namespace ck
