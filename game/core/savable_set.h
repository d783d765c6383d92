// A named group of savables stored as one document under one preferences key.
#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "game/core/events.h"
#include "game/core/savable_set_serializer.h"

namespace ck {

// Loads its document when constructed, then listens to every SavableChanged (of whichever set) and
// rewrites and commits its document, and to PrefsChanged, on which it reloads. A change made outside
// any event delivery is on storage when the assignment returns; one made inside a listener is written
// when its SavableChanged is delivered.
//
// After a reload the set holds fresh objects: savables obtained earlier keep working, but their
// changes are no longer stored.
class SavableSet {
public:
    explicit SavableSet(std::string key);
    SavableSet(const SavableSet&) = delete;
    SavableSet& operator=(const SavableSet&) = delete;

    // The first member that is a T (or derives from T). If there is none, a new T at its default is
    // added and the set is written at once.
    template <class T>
    requires std::derived_from<T, Savable> && std::default_initializable<T> std::shared_ptr<T> Get() {
        for (const auto& savable : savables)
            if (auto match = std::dynamic_pointer_cast<T>(savable)) return match;
        auto created = std::make_shared<T>();
        savables.push_back(created);
        serializer.Serialize(savables);
        return created;
    }

    void OnSavableChanged(const SavableChanged& e);
    void OnPrefsChanged(const PrefsChanged& e);

    const std::string& Key() const { return serializer.Key(); }
    // The members in the set's order (the stored document's order, then later additions).
    const SavableList& Members() const { return savables; }

private:
    SavableSetSerializer serializer;
    SavableList savables;
    Subscriptions subscriptions;
};

// Holds one process-wide set (the game state, the settings): created and loaded on first use.
class DefaultSavableSet {
public:
    explicit DefaultSavableSet(const char* key) : key(key) {}
    SavableSet& Get() {
        if (!set) set = std::make_unique<SavableSet>(key);
        return *set;
    }
    // Tests only: the next Get creates the set again from the current store.
    void Discard() { set.reset(); }

private:
    const char* key;
    std::unique_ptr<SavableSet> set;
};

}  // namespace ck
