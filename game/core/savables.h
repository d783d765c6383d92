// The game's savables: what the game state and the settings remember between runs.
#pragma once

#include <limits>
#include <string>

#include "game/core/dictionary_savable.h"
#include "game/core/single_value_savable.h"

namespace ck {

class SavableRegistry;

// Game state -------------------------------------------------------------------------------------------

// The ranges below bound what is read back from storage (and where the game itself stops counting).

class LevelIndexSavable : public SingleValueSavable<int> {
public:
    // Far beyond any player, and far enough from the largest int for the level number shown.
    static constexpr int MinValue = 0;
    static constexpr int MaxValue = 999'999'999;
};

class CurrencySavable : public SingleValueSavable<int> {
public:
    static constexpr int MinValue = 0;
    static constexpr int MaxValue = std::numeric_limits<int>::max();
};

// Percent towards the next reward; full at 100.
class RewardProgressSavable : public SingleValueSavable<int> {
public:
    static constexpr int MinValue = 0;
    static constexpr int MaxValue = 100;
};

class PolicyAcceptedSavable : public SingleValueSavable<bool> {};

class LastUnlockedCollectibleSavable : public SingleValueSavable<std::string> {};

// The unlocked collectibles: unique id -> true.
class CollectionSavable : public DictionarySavable<std::string, bool> {
public:
    // Whether the id is a key, whatever its value.
    bool IsUnlocked(const std::string& uniqueId) const { return dictionary.contains(uniqueId); }
    void Unlock(const std::string& uniqueId) {
        if (!IsUnlocked(uniqueId)) Add(uniqueId, true);
    }
};

// Settings ---------------------------------------------------------------------------------------------

class AudioSettingSavable : public SingleValueSavable<bool> {
public:
    AudioSettingSavable() { internalValue = DefaultValue(); }

protected:
    bool DefaultValue() const override { return true; }
};

class MusicSettingSavable : public SingleValueSavable<bool> {
public:
    MusicSettingSavable() { internalValue = DefaultValue(); }

protected:
    bool DefaultValue() const override { return true; }
};

class VibrationsSettingSavable : public SingleValueSavable<bool> {
public:
    VibrationsSettingSavable() { internalValue = DefaultValue(); }

protected:
    bool DefaultValue() const override { return true; }
};

class DeveloperModeSavable : public SingleValueSavable<bool> {};

class FakeAdsSavable : public SingleValueSavable<bool> {};

// Kept in neither set by the game; it can still be stored if someone obtains it.
class HighScoreSavable : public SingleValueSavable<int> {};

// Adds every class above to the registry that names the type tags of the stored documents.
void RegisterGameSavables(SavableRegistry& registry);

}  // namespace ck
