// The save set of the player's settings: sound, music, vibrations, developer switches.
#pragma once

#include "game/core/savable_set.h"

namespace ck {

class GameSettings {
public:
    GameSettings() = delete;

    // Stored under "DefaultSettings"; created, and loaded, on first use; lives as long as the process.
    static SavableSet& Default();

    // Tests only: destroys the set, so that the next Default() creates it again from the current store.
    static void DiscardDefaultForTesting();
};

}  // namespace ck
