// The list of the game's savable classes.
#include "game/core/savables.h"

#include "game/core/savable_registry.h"

namespace ck {

// Makes the savable classes known to the registry by type, so that a type tag in a stored document
// can be matched to its class; a savable left out here is skipped on loading.
void RegisterGameSavables(SavableRegistry& registry) {
    registry.Add<LevelIndexSavable>();
    registry.Add<CurrencySavable>();
    registry.Add<RewardProgressSavable>();
    registry.Add<PolicyAcceptedSavable>();
    registry.Add<LastUnlockedCollectibleSavable>();
    registry.Add<CollectionSavable>();
    registry.Add<AudioSettingSavable>();
    registry.Add<MusicSettingSavable>();
    registry.Add<VibrationsSettingSavable>();
    registry.Add<DeveloperModeSavable>();
    registry.Add<FakeAdsSavable>();
    registry.Add<HighScoreSavable>();
}

}  // namespace ck
