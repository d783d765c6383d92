// The current language and the lookups of localized texts, loaded lazily from the tables.
//
// Every query (Localize, LocalizeArray, GetCurrentLanguage, GetSupportedLanguages) first loads the
// tables if that has not happened yet. A table error (LocalizationError) reaches the caller of the query
// that triggered the load; nothing is kept then, and the next query tries again. Once loaded, the
// tables stay for the rest of the run; the chosen language is never stored.
//
// Main thread only, like the rest of the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/localization/language.h"

namespace ck {

class LocalizationManager {
public:
    // The resource folder of the tables.
    static constexpr std::string_view ResourcesFolder = "Localization";

    // The current language's text for `key`, or `key` itself when it has none or an empty one. There
    // is no fallback to another language.
    static std::string Localize(std::string_view key);
    // Localize(key) read as a JSON array of strings; a one-element array holding `key` (not the text)
    // when it is not such an array.
    static std::vector<std::string> LocalizeArray(std::string_view key);
    static std::string GetCurrentLanguage();
    // The names of all languages, in column order.
    static std::vector<std::string> GetSupportedLanguages();
    // Makes the language at `index` of GetSupportedLanguages() current and raises LocalizationChanged.
    // It does not load the tables: call GetSupportedLanguages() first. Throws std::out_of_range for an
    // index outside that list (nothing is changed or raised then).
    static void SetLanguage(int index);
    // Loads the tables and chooses the language, once.
    static void TryInitialize();
    // Logs "Language: <name>" for every language; the current one is the first whose name equals the
    // device language, else the first.
    static void AutodetectLanguage();

    // Forgets the loaded tables, so the next query loads them again (tests, or a changed assets folder).
    static void Reset();

private:
    static inline bool isInitialized = false;
    static inline std::vector<Localization::Internal::Language> languages;
    // Points into `languages`, which does not change while it is set.
    static inline const Localization::Internal::Language* currentLanguage = nullptr;
};

}  // namespace ck
