// The global analytics parameters.
#include "game/analytics/template_analytics_parameters.h"

#include <cmath>
#include <cstdio>

#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/meta/collection.h"

namespace ck {

std::optional<std::vector<TemplateAnalyticsParameters::CollectionEntry>>
TemplateAnalyticsParameters::FromCollectionAsset() {
    const std::shared_ptr<Collection<>> asset = Collection<>::Instance();
    if (!asset) return std::nullopt;
    std::vector<CollectionEntry> entries;
    for (const Collectible* collectible : asset->Collectibles()) {
        if (!collectible) continue;  // a template that carries no collectible
        // By id, as the collection stores unlocks, so the value stays readable once the template is gone.
        entries.push_back({collectible->Type(), [id = collectible->UniqueId()] {
                               return GameState::Default().Get<CollectionSavable>()->IsUnlocked(id);
                           }});
    }
    return entries;
}

void TemplateAnalyticsParameters::Awake() {
    if (!collection) collection = FromCollectionAsset();
    if (!collection) return;
    for (const CollectionEntry& entry : *collection)
        if (entry.Type != CollectibleType::None) unlocks.push_back(entry);
}

std::string TemplateAnalyticsParameters::FormatProgress(float progress) {
    if (std::isnan(progress)) return "NaN";
    if (std::isinf(progress)) return progress > 0 ? "Infinity" : "-Infinity";
    // Rounded on the float's exact value, halves away from zero (0.125 gives 0.13).
    const double rounded = std::round(static_cast<double>(progress) * 100.0) / 100.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rounded == 0.0 ? 0.0 : rounded);
    return text;
}

std::string TemplateAnalyticsParameters::Progress(const std::vector<CollectionEntry>& unlocks) {
    int unlocked = 0;
    for (const CollectionEntry& entry : unlocks)
        if (entry.IsUnlocked && entry.IsUnlocked()) ++unlocked;
    return FormatProgress(static_cast<float>(unlocked) / static_cast<float>(unlocks.size()));
}

std::string TemplateAnalyticsParameters::UnlockProgress() const {
    return Progress(unlocks);
}

void TemplateAnalyticsParameters::Start() {
    AnalyticsParameterRegistered::Raise(
        "Currency", [] { return std::to_string(GameState::Default().Get<CurrencySavable>()->Value()); });
    AnalyticsParameterRegistered::Raise(
        "LevelIndex", [] { return std::to_string(GameState::Default().Get<LevelIndexSavable>()->Value()); });
    if (collection) {
        // Copies the list, so the value stays readable after the component is gone.
        AnalyticsParameterRegistered::Raise("UnlockProgress",
                                            [unlocks = unlocks] { return Progress(unlocks); });
    }
}

}  // namespace ck
