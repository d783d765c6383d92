// Registers the global analytics parameters before its first frame: "Currency", "LevelIndex" and, when
// the game has a collection, "UnlockProgress" (the share of its collectibles unlocked, two decimals).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/core/event_enums.h"

namespace ck {

class TemplateAnalyticsParameters : public Component {
public:
    // A collectible as the unlock progress sees it.
    struct CollectionEntry {
        CollectibleType Type = CollectibleType::None;
        std::function<bool()> IsUnlocked;
    };
    // The collection's collectibles, in collection order. Left empty, it is taken on creation from the
    // game's collection asset (Collection), if there is one; with neither there is no "UnlockProgress".
    std::optional<std::vector<CollectionEntry>> collection;

    // unlocked / count as a float, with exactly two decimals and "." (halves away from zero); "NaN"
    // for 0 / 0.
    static std::string FormatProgress(float progress);
    // The current value of "UnlockProgress".
    std::string UnlockProgress() const;

protected:
    // Takes the collectibles whose Type is not None (from the collection asset, when none were given).
    void Awake() override;
    void Start() override;

private:
    static std::string Progress(const std::vector<CollectionEntry>& unlocks);
    // The collection asset's collectibles; empty when the game has no collection asset.
    static std::optional<std::vector<CollectionEntry>> FromCollectionAsset();

    std::vector<CollectionEntry> unlocks;
};

}  // namespace ck
