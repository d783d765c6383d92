// The save set of the player's progress: level, currency, rewards, collection.
#pragma once

#include "game/core/savable_set.h"

namespace ck {

class GameState {
public:
    GameState() = delete;

    // Stored under "DefaultGameState"; created, and loaded, on first use; lives as long as the process.
    static SavableSet& Default();

    // Tests only: destroys the set, so that the next Default() creates it again from the current store.
    static void DiscardDefaultForTesting();
};

}  // namespace ck
