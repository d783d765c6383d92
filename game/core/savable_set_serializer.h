// Writes and reads one save set's document under its preferences key.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/savable.h"

namespace ck {

// A set's members in its order, each object at most once.
using SavableList = std::vector<std::shared_ptr<Savable>>;

// The document is an indented JSON array with one element per savable:
//   {"$type": "<class name>, crowdkit", "Value": ...} or {"$type": ..., "Dictionary": {...}}
// It is written to and read from the current preferences store (Preferences()).
class SavableSetSerializer {
public:
    // The code module named after the class in every type tag, the same for every entry.
    static constexpr std::string_view ModuleName = "crowdkit";

    explicit SavableSetSerializer(std::string key);

    // Stores the document of `savables` under the key and commits the store. Returns false when the
    // commit failed; the store has logged why and keeps the document pending for its next Save.
    bool Serialize(const SavableList& savables) const;

    // Reads the document under the key (absent: an empty set). A document that cannot be read at all
    // (not a JSON array, an element without a type tag, a member of the wrong type) yields an empty set;
    // its text is first kept under "<key>.unreadable" (or "<key>.unreadable.<n>" if that is taken) and
    // committed, so the player's data is never lost by the next write. The same copy, with one warning for
    // the whole document, is kept when some elements load but the next write will not store them as they
    // are: elements whose type tag names no known savable class (skipped), and values outside their
    // savable's range (which start at the savable's default).
    SavableList Deserialize() const;

    const std::string& Key() const { return key; }

private:
    struct Settings;
    // Creates the configuration shared by every serializer unless it exists.
    static void TryInitializeSerializer();
    static std::unique_ptr<const Settings> settings;

    void KeepUnreadable(const std::string& text, const std::string& reason) const;
    // Copies `text` under the first free side key (or the one holding it already), commits, and logs
    // `what` with where the copy went: an error if the set starts empty, else a warning.
    void KeepAside(const std::string& text, const std::string& what, bool unreadable) const;

    std::string key;
};

}  // namespace ck
