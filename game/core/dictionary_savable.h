// A savable holding one dictionary, announcing every addition and removal.
#pragma once

#include <cassert>
#include <map>
#include <memory>
#include <string>

#include "game/core/events.h"
#include "game/core/savable.h"

namespace ck {

struct SavableMembers;

// Stored as {"$type": ..., "Dictionary": {key: value, ...}} with the keys written unchanged, so the key
// type must be a string. Entries are kept (and written) in key order.
template <class Key, class V>
class DictionarySavable : public Savable {
    static_assert(std::is_same_v<Key, std::string>, "dictionary keys are stored as JSON member names");

public:
    using KeyType = Key;
    using MappedType = V;

    bool TryGetValue(const Key& key, V& value) const {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) return false;
        value = it->second;
        return true;
    }

protected:
    DictionarySavable() = default;

    // Callers test first: adding a key that is present is a bug.
    void Add(const Key& key, V value) {
        [[maybe_unused]] bool added = dictionary.emplace(key, std::move(value)).second;
        assert(added && "DictionarySavable::Add of a key that is already present");
        RaiseChanged();
    }
    // Announces the change even when the key was absent.
    void Remove(const Key& key) {
        dictionary.erase(key);
        RaiseChanged();
    }

    std::map<Key, V, std::less<>> dictionary;

private:
    friend struct SavableMembers;  // loads `dictionary` without announcing anything

    void RaiseChanged() {
        auto self = weak_from_this().lock();
        assert(self && "a savable must be owned by a std::shared_ptr");
        SavableChanged(std::move(self)).Invoke();
    }
};

}  // namespace ck
