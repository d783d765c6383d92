// The data check of the localization tables, for `crowdkit check-data`.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/localization_manager.h"

namespace ck {

struct LocalizationProblem {
    std::string file;      // relative to the assets directory ("Localization/ui.tsv"); "" for none
    std::size_t line = 0;  // counted from 1; 0 when it concerns the whole file or no file
    std::string language;  // "" when it concerns no one language
    std::string key;       // "" when it concerns no one key
    std::string message;

    // "Localization/ui.tsv:12: German: the key 'Play' has no text".
    std::string ToString() const;
};

// Reads the tables under assets/<folder> the way the game does and lists everything that would make
// loading fail or show a key instead of a text, in reading order:
// - a file that cannot be read, no table at all, a table without a non-empty row;
// - a header without languages, an empty or repeated language name, a language that some table lacks
//   (the merge drops it from all), no language in common;
// - a key given texts twice in one table, a row without a key, cells beyond the last language;
// - after merging, every key without a text (missing or empty) in a language, at the row that left it so;
// - a text whose {n} placeholders differ from the first language's, a text that starts like a JSON
//   array but is not a non-empty array of strings (LocalizeArray would show the key);
// - each of `requiredKeys` (the keys the scenes use) that no table has.
// An empty list means the tables are sound.
std::vector<LocalizationProblem> CheckLocalizationTables(
    std::string_view folder = LocalizationManager::ResourcesFolder,
    const std::vector<std::string>& requiredKeys = {});

}  // namespace ck
