// Reading and checking the screens' data.
#include "game/scenes/screen_settings.h"

#include <nlohmann/json.hpp>

#include "game/core/json_fields.h"

namespace ck {

using namespace json_fields;

// Checks the screens' JSON against fixed member lists and turns it into ScreenSettings, one
// section after another: style, panel duration, summary, rate. Each section goes through Object
// before its members are read, and the values then go through HexColor, Float, Int or
// Curve::FromJson. Paths are built from the caller's field, so the same code works wherever this
// object sits in a larger document. The result is a local, returned only when everything has
// passed.
ScreenSettings ScreenSettings::FromJson(const nlohmann::json& j, const std::string& field) {
    Object(j, field, {"style", "panelAnimationDuration", "summary", "rate"});
    ScreenSettings s;

    const std::string sf = Member(field, "style");
    // These names have to stay in step with the colour table and the five size reads below. A new
    // style member needs an entry here as well as a read, or its value is either refused or
    // ignored.
    const auto& style =
        Object(j["style"], sf,
               {"dim",       "card",           "cardText",     "title",    "primary",      "primaryText",
                "secondary", "secondaryText",  "link",         "hudText",  "hudOutline",   "coin",
                "pill",      "progressTrack",  "progressFill", "toggleOn", "toggleOff",    "star",
                "starEmpty", "curtain",        "scorePopup",   "blink",    "cornerRadius", "titleSize",
                "textSize",  "buttonTextSize", "numberSize"});
    // A reference into the result, so the pointers in the table below write straight into s.
    ScreenStyle& st = s.style;
    // Pairs each colour's JSON name with the address it fills. The name serves both as the lookup
    // key and as the last part of the path, so the two cannot drift apart.
    const std::pair<const char*, glm::vec4*> colors[] = {{"dim", &st.dim},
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
    for (const auto& [name, target] : colors)
        *target = HexColor(style[name], Member(sf, name));
    // The radius may be 0, while the four text sizes after it start at 16.
    st.cornerRadius = Float(style["cornerRadius"], Member(sf, "cornerRadius"), 0.0f, 200.0f);
    st.titleSize = Float(style["titleSize"], Member(sf, "titleSize"), 16.0f, 200.0f);
    st.textSize = Float(style["textSize"], Member(sf, "textSize"), 16.0f, 200.0f);
    st.buttonTextSize = Float(style["buttonTextSize"], Member(sf, "buttonTextSize"), 16.0f, 200.0f);
    st.numberSize = Float(style["numberSize"], Member(sf, "numberSize"), 16.0f, 200.0f);

    // Zero is accepted here, as it is for the summary's timings, but the ceiling is 5 where theirs
    // is 10.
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
    // Parsing yields the curve alone; the range of its values is tested by the loop that follows.
    s.scoreToRewardProgressMultiplierCurve =
        Curve::FromJson(summary["scoreToRewardProgressMultiplierCurve"], cf);
    // Samples the curve at the 1001 whole level indexes from 0 to 1000, because the evaluated
    // value is what counts, not the keys. Values between whole indexes, and beyond 1000, are not
    // looked at.
    for (int level = 0; level <= 1000; ++level) {
        const float v = s.scoreToRewardProgressMultiplierCurve.Evaluate(static_cast<float>(level));
        // Written as the negation of "in range" so that NaN, which fails both comparisons, is
        // refused too. The test v < 0 || v > 100 would let it through.
        if (!(v >= 0.0f && v <= 100.0f))
            throw DataError(cf, "a multiplier in [0, 100] at every level index up to 1000, got " +
                                    std::to_string(v) + " at level index " + std::to_string(level));
    }
    // This and the next three timings share the range 0 to 10 and are checked one by one; no rule
    // ties one to another.
    s.conversionAnimationDelay =
        Float(summary["conversionAnimationDelay"], Member(mf, "conversionAnimationDelay"), 0.0f, 10.0f);
    s.conversionAnimationDuration =
        Float(summary["conversionAnimationDuration"], Member(mf, "conversionAnimationDuration"), 0.0f, 10.0f);
    s.buttonsAnimationDuration =
        Float(summary["buttonsAnimationDuration"], Member(mf, "buttonsAnimationDuration"), 0.0f, 10.0f);
    s.declineAnimationDelay =
        Float(summary["declineAnimationDelay"], Member(mf, "declineAnimationDelay"), 0.0f, 10.0f);

    const auto& rate = Object(j["rate"], Member(field, "rate"), {"initialLevel"});
    // The smallest level accepted is 1, so 0 cannot be used to mean "no level".
    s.rateInitialLevel = Int(rate["initialLevel"], Member(field, "rate.initialLevel"), 1, 1000000);
    return s;
}

}  // namespace ck
