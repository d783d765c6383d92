// Reading and checking the screens' data.
#include "game/frame/screen_settings.h"

#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/json_fields.h"

namespace ck {

using namespace json_fields;

namespace {

// The style's members are exactly these two tables.
constexpr std::pair<std::string_view, glm::vec4 ScreenStyle::*> kColors[] = {
    {"dim", &ScreenStyle::dim},
    {"card", &ScreenStyle::card},
    {"cardText", &ScreenStyle::cardText},
    {"title", &ScreenStyle::title},
    {"primary", &ScreenStyle::primary},
    {"primaryText", &ScreenStyle::primaryText},
    {"secondary", &ScreenStyle::secondary},
    {"secondaryText", &ScreenStyle::secondaryText},
    {"link", &ScreenStyle::link},
    {"hudText", &ScreenStyle::hudText},
    {"hudOutline", &ScreenStyle::hudOutline},
    {"coin", &ScreenStyle::coin},
    {"pill", &ScreenStyle::pill},
    {"progressTrack", &ScreenStyle::progressTrack},
    {"progressFill", &ScreenStyle::progressFill},
    {"toggleOn", &ScreenStyle::toggleOn},
    {"toggleOff", &ScreenStyle::toggleOff},
    {"star", &ScreenStyle::star},
    {"starEmpty", &ScreenStyle::starEmpty},
    {"curtain", &ScreenStyle::curtain},
    {"scorePopup", &ScreenStyle::scorePopup},
    {"blink", &ScreenStyle::blink}};
struct SizeRange {
    std::string_view name;
    float ScreenStyle::*member;
    float min, max;
};
constexpr SizeRange kSizes[] = {{"cornerRadius", &ScreenStyle::cornerRadius, 0.0f, 200.0f},
                                {"titleSize", &ScreenStyle::titleSize, 16.0f, 200.0f},
                                {"textSize", &ScreenStyle::textSize, 16.0f, 200.0f},
                                {"buttonTextSize", &ScreenStyle::buttonTextSize, 16.0f, 200.0f},
                                {"numberSize", &ScreenStyle::numberSize, 16.0f, 200.0f}};

}  // namespace

const glm::vec4* ScreenStyle::Color(std::string_view name) const {
    for (const auto& [n, member] : kColors)
        if (n == name) return &(this->*member);
    return nullptr;
}

const float* ScreenStyle::Size(std::string_view name) const {
    for (const SizeRange& size : kSizes)
        if (size.name == name) return &(this->*size.member);
    return nullptr;
}

std::vector<std::string_view> ScreenStyle::ColorNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, member] : kColors)
        names.push_back(name);
    return names;
}

std::vector<std::string_view> ScreenStyle::SizeNames() {
    std::vector<std::string_view> names;
    for (const SizeRange& size : kSizes)
        names.push_back(size.name);
    return names;
}

ScreenSettings ScreenSettings::FromJson(const nlohmann::json& j, const std::string& field) {
    // "canvases" may be left out by a game that still builds its screens in code.
    const bool named = j.is_object() && j.contains("canvases");
    if (named)
        Object(j, field, {"style", "panelAnimationDuration", "summary", "rate", "canvases"});
    else
        Object(j, field, {"style", "panelAnimationDuration", "summary", "rate"});
    ScreenSettings s;

    const std::string sf = Member(field, "style");
    ScreenStyle& st = s.style;
    std::vector<std::string_view> members = ScreenStyle::ColorNames();
    for (std::string_view name : ScreenStyle::SizeNames())
        members.push_back(name);
    const auto& style = Object(j["style"], sf, members);
    for (const auto& [name, member] : kColors)
        st.*member = HexColor(style[std::string(name)], Member(sf, name));
    for (const SizeRange& size : kSizes)
        st.*size.member = Float(style[std::string(size.name)], Member(sf, size.name), size.min, size.max);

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

    if (!named) return s;
    const std::string canvasesField = Member(field, "canvases");
    const auto& canvases = j["canvases"];
    if (!canvases.is_array() || canvases.empty())
        throw DataError(canvasesField, "a list of canvases, got " + canvases.dump());
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        const std::string cf = canvasesField + "[" + std::to_string(i) + "]";
        const auto& c = Object(canvases[i], cf, {"name", "sortingOrder", "screens"});
        Canvas canvas;
        canvas.name = String(c["name"], Member(cf, "name"));
        canvas.sortingOrder = Int(c["sortingOrder"], Member(cf, "sortingOrder"), -1000, 1000);
        const auto& screens = c["screens"];
        if (!screens.is_array())
            throw DataError(Member(cf, "screens"), "a list of layout names, got " + screens.dump());
        for (std::size_t k = 0; k < screens.size(); ++k)
            canvas.screens.push_back(
                String(screens[k], Member(cf, "screens") + "[" + std::to_string(k) + "]"));
        s.canvases.push_back(std::move(canvas));
    }
    return s;
}

void ScreenSettings::LoadLayouts(const ScreenBindings& bindings) {
    for (Canvas& canvas : canvases) {
        canvas.layouts.clear();
        for (const std::string& name : canvas.screens)
            canvas.layouts.push_back(ScreenLayout::Load(name, bindings));
    }
}

}  // namespace ck
