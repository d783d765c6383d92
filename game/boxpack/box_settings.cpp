// Reading and checking the box scene's data.
#include "game/boxpack/box_settings.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "game/boxpack/box_screens.h"
#include "game/core/json_fields.h"
#include "game/core/settings_assets.h"

namespace ck {
namespace {

using json_fields::Shown;
using nlohmann::json;

// Both limits are tested before a level is copied, so an oversized array is refused before memory
// is reserved for it. A file with 1000 levels passes, one with 1001 does not.
constexpr std::size_t kMaxLevels = 1000;
// FromJson holds the keys of pairCountPerGeneratedLevel to the same ceiling, written there as
// 500.0f; change the two together.
constexpr std::size_t kMaxPairsPerLevel = 500;

// Nests for deeper paths: Index(Index("levels", 2), 0) gives "levels[2][0]".
std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// ReadColor passes the fixed ceiling, kMaxPalette - 1 = 63; FromJson passes the last index of the
// palette actually read, so the two messages can name different ranges.
std::string PaletteIndexExpected(int last) {
    return "a palette index (a whole number in [0, " + std::to_string(last) + "]) or null";
}

// What the record-wide checks quote: the value as the file gave it.
std::string Got(const json& root, const std::string& pointer) {
    // at() throws the JSON library's own exception when the pointer leads nowhere, so call this
    // only for values that ReadFields has already found in root.
    return ", got " + Shown(root.at(json::json_pointer(pointer)));
}

}  // namespace

// The member is a template argument, so one body serves both colours while its address stays a
// plain function pointer that F::Custom can take. A pair cannot see the palette, so only the fixed
// ceiling is tested here; FromJson tests the real palette size later.
template <int BoxPairSettings::*M>
void BoxPairSettings::ReadColor(void* pair, const json& value, const std::string& path) {
    int& color = static_cast<BoxPairSettings*>(pair)->*M;
    if (value.is_null()) {
        color = -1;
        return;
    }
    // The type test comes first, so get() never runs on text or a fraction. Reading as long long
    // keeps a large number from wrapping into range: 4294967297 cut down to 32 bits would pass as
    // 1.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() >= kMaxPalette)
        throw DataError(path, PaletteIndexExpected(kMaxPalette - 1) + ", got " + Shown(value));
    color = value.get<int>();
}

// The inverse of ReadColor: a negative index becomes null, which reads back as -1.
template <int BoxPairSettings::*M>
void BoxPairSettings::WriteColor(const void* pair, json& out) {
    const int color = static_cast<const BoxPairSettings*>(pair)->*M;
    out = color < 0 ? json(nullptr) : json(color);
}

// The header only declares these templates, yet Fields() there takes their addresses, so other
// source files need the bodies emitted here to link. A further colour member needs its own pair of
// lines.
template void BoxPairSettings::ReadColor<&BoxPairSettings::color1>(void*, const json&, const std::string&);
template void BoxPairSettings::ReadColor<&BoxPairSettings::color2>(void*, const json&, const std::string&);
template void BoxPairSettings::WriteColor<&BoxPairSettings::color1>(const void*, json&);
template void BoxPairSettings::WriteColor<&BoxPairSettings::color2>(const void*, json&);

// `settings` must point to a BoxSettings, since the cast is unchecked. A throw part way leaves the
// levels read so far in place; FromJson reads into a local object, so a caller never sees them.
void BoxSettings::ReadLevels(void* settings, const json& value, const std::string& path) {
    auto& levels = static_cast<BoxSettings*>(settings)->levels;
    if (!value.is_array() || value.size() > kMaxLevels)
        throw DataError(path, "an array of authored levels (each an array of pairs), got " + Shown(value));
    levels.clear();
    for (std::size_t l = 0; l < value.size(); ++l) {
        const json& pairs = value[l];
        if (!pairs.is_array() || pairs.size() > kMaxPairsPerLevel)
            throw DataError(Index(path, l), "an array of at most " + std::to_string(kMaxPairsPerLevel) +
                                                " pairs (empty: a generated level), got " + Shown(pairs));
        // Each row starts from the defaults and is filled in place. An empty array still yields a
        // level, so later ones keep their index: [[], [pair]] gives an empty levels[0] and one
        // pair in levels[1].
        std::vector<BoxPairSettings> level(pairs.size());
        for (std::size_t p = 0; p < pairs.size(); ++p)
            ReadFields(level[p], pairs[p], Index(Index(path, l), p));
        levels.push_back(std::move(level));
    }
}

// `out` becomes an array before the loop, so having no levels writes [] and not null, which
// ReadLevels would refuse.
void BoxSettings::WriteLevels(const void* settings, json& out) {
    out = json::array();
    for (const auto& level : static_cast<const BoxSettings*>(settings)->levels) {
        json pairs = json::array();
        for (const BoxPairSettings& pair : level) {
            json row = json::object();
            WriteFields(pair, row);
            pairs.push_back(std::move(row));
        }
        out.push_back(std::move(pairs));
    }
}

// Returns the first match of a linear scan; the duplicate check in FromJson depends on that.
int BoxSettings::ItemIndex(std::string_view name) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// ReadFields checks each field by itself; what follows compares fields with each other and so
// needs the whole record. The first failure throws, so one call reports one problem.
BoxSettings BoxSettings::FromJson(const json& root) {
    BoxSettings s;
    ReadFields(s, root, "");

    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const std::string field = Index("items", i) + ".name";
        const std::string& name = s.items[i].name;
        if (name.find("(Clone)") != std::string::npos)
            throw DataError(
                field, "a name without \"(Clone)\"" + Got(root, "/items/" + std::to_string(i) + "/name"));
        // A repeated name finds its earlier holder: with "boot", "sock", "boot", index 2 looks up
        // 0, and the error names items[2].
        if (s.ItemIndex(name) != static_cast<int>(i))
            throw DataError(field,
                            "a name no other item has" + Got(root, "/items/" + std::to_string(i) + "/name"));
    }
    if (std::none_of(s.items.begin(), s.items.end(),
                     [](const BoxItemSettings& i) { return i.collectible == CollectibleType::None; }))
        throw DataError("items",
                        "at least one item of collectible None (always unlocked), so that a "
                        "generated level can always be filled; every item is locked at first");

    // Signed on purpose, so that -1 (no colour) passes the comparison below. A palette of 5 gives
    // 4: index 4 passes and 5 is refused.
    const int lastColor = static_cast<int>(s.palette.size()) - 1;
    for (std::size_t l = 0; l < s.levels.size(); ++l)
        for (std::size_t p = 0; p < s.levels[l].size(); ++p) {
            const BoxPairSettings& pair = s.levels[l][p];
            const std::string field = Index(Index("levels", l), p);
            // The same place in two notations: `field` is the readable path in the message,
            // `pointer` the JSON pointer Got looks up, "levels[2][0]" against "/levels/2/0/".
            const std::string pointer = "/levels/" + std::to_string(l) + "/" + std::to_string(p) + "/";
            for (const auto& [name, member] :
                 {std::pair{"templateA", &pair.templateA}, std::pair{"templateB", &pair.templateB}})
                if (s.ItemIndex(*member) < 0)
                    throw DataError(field + "." + name,
                                    "the name of an entry of items" + Got(root, pointer + name));
            for (const auto& [name, color] :
                 {std::pair{"color1", pair.color1}, std::pair{"color2", pair.color2}})
                if (color > lastColor)
                    throw DataError(field + "." + name,
                                    PaletteIndexExpected(lastColor) + Got(root, pointer + name));
        }

    // The curve's entry in Fields() carries no range, so its keys are tested here; 0 and 500
    // themselves are allowed.
    for (const auto& key : s.pairCountPerGeneratedLevel.Keys())
        if (key.value < 0.0f || key.value > 500.0f)
            throw DataError("pairCountPerGeneratedLevel", "pair counts from 0 to 500");

    // The range in Fields() admits negative edges, so the real lower bound is set here. One
    // failing edge is enough: {4.2, 0.5, 3.2} is refused, because 0.5 is not above 0.5.
    if (glm::any(glm::lessThanEqual(s.boxSize, glm::vec3(0.5f))))
        throw DataError("box.size", "each edge above 0.5" + Got(root, "/box/size"));
    // The trigger may rise above the walls (an item landing on a tall one is still in the box), never
    // past them sideways.
    if (glm::any(glm::lessThanEqual(s.triggerSize, glm::vec3(0.1f))) || s.triggerSize.x >= s.boxSize.x ||
        s.triggerSize.z >= s.boxSize.z)
        throw DataError("box.triggerSize", "a volume within box.size across" + Got(root, "/box/triggerSize"));

    // ConfigureBonusBar starts the bar at barMin, so an equal threshold would sit right at the
    // starting fill. With a minimum of 100, 101 is the lowest threshold accepted.
    if (s.bonusPctThreshold <= s.barMin)
        throw DataError("bonusBar.bonusPctThreshold",
                        "a fill above bonusBar.min" + Got(root, "/bonusBar/bonusPctThreshold"));
    return s;
}

BoxSettings BoxSettings::Load(const std::string& file) {
    // Layouts are a second step, which FromJson does not take. They are loaded with the same
    // bindings BuildBoxScreens later builds with, so a layout can use the bonus bar's behaviour.
    BoxSettings settings = SettingsAssets::Load<BoxSettings>(file);
    settings.screens.LoadLayouts(BoxScreenBindings());
    return settings;
}

}  // namespace ck
