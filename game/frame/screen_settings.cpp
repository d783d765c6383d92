// Reading and checking the screens' data.
#include "game/frame/screen_settings.h"

#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/json_fields.h"

namespace ck {

namespace {

// The style's palette entries (its colours) or its type sizes (its numbers).
template <class V>
const V* StyleMember(const ScreenStyle& style, std::string_view name, FieldKind kind) {
    // Finds the entry by name, then lets it through only if its kind is the one asked for.
    // "textSize" asked for as a colour gives null, just like a name that is not in the list.
    const Field* f = FindField(FieldsOf<ScreenStyle>(), name);
    // The kind test guards the cast: V has to be the member type behind `kind`, glm::vec4 for
    // HexColor and float for Float.
    return f && f->kind == kind ? static_cast<const V*>(f->at(&style)) : nullptr;
}

std::vector<std::string_view> StyleNames(FieldKind kind) {
    std::vector<std::string_view> names;
    for (const Field& f : FieldsOf<ScreenStyle>())
        if (f.kind == kind) names.push_back(f.name);
    return names;
}

}  // namespace

const glm::vec4* ScreenStyle::Color(std::string_view name) const {
    return StyleMember<glm::vec4>(*this, name, FieldKind::HexColor);
}

const float* ScreenStyle::Size(std::string_view name) const {
    return StyleMember<float>(*this, name, FieldKind::Float);
}

std::vector<std::string_view> ScreenStyle::ColorNames() {
    return StyleNames(FieldKind::HexColor);
}

// Every Float field counts as a size, so "cornerRadius" is listed here along with the four type
// sizes.
std::vector<std::string_view> ScreenStyle::SizeNames() {
    return StyleNames(FieldKind::Float);
}

ScreenSettings ScreenSettings::FromJson(const nlohmann::json& j, const std::string& field) {
    ScreenSettings s;
    ReadFields(s, j, field);
    // Runs after ReadFields because it evaluates the curve just read. The canvases' layouts are
    // still empty here; LoadLayouts fills them.
    CheckFields(s, field);
    return s;
}

void ScreenSettings::CheckFields(const ScreenSettings& s, const std::string& field) {
    const std::string cf = json_fields::Member(field, "summary.scoreToRewardProgressMultiplierCurve");
    for (int level = 0; level <= 1000; ++level) {
        const float v = s.scoreToRewardProgressMultiplierCurve.Evaluate(static_cast<float>(level));
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(v >= 0.0f && v <= 100.0f))
            throw DataError(cf, "a multiplier in [0, 100] at every level index up to 1000, got " +
                                    std::to_string(v) + " at level index " + std::to_string(level));
    }
}

void ScreenSettings::LoadLayouts(const ScreenBindings& bindings) {
    for (Canvas& canvas : canvases) {
        // Clearing first keeps one layout per screen name when this is called again.
        canvas.layouts.clear();
        for (const std::string& name : canvas.screens)
            canvas.layouts.push_back(ScreenLayout::Load(name, bindings));
    }
}

}  // namespace ck
