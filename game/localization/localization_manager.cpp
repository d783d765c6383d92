// Loading the tables on first use, choosing the language and answering lookups.
#include "game/localization/localization_manager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "game/core/events.h"
#include "game/localization/localization_parser.h"

namespace ck {

using Localization::Internal::LocalizationParser;

std::string LocalizationManager::Localize(std::string_view key) {
    TryInitialize();
    // Two cases end in the key itself: no row gave this language a text, or the cell was there but
    // blank, which the parser stores as an empty text.
    auto found = currentLanguage->Terms.find(key);
    if (found == currentLanguage->Terms.end() || found->second.empty()) return std::string(key);
    return found->second;
}

std::vector<std::string> LocalizationManager::LocalizeArray(std::string_view key) {
    // With exceptions off, malformed JSON becomes a discarded value instead of a throw; is_array()
    // is false for it, so an ordinary sentence takes the same way out as a JSON number or object.
    const nlohmann::json parsed = nlohmann::json::parse(Localize(key), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_array()) return {std::string(key)};
    std::vector<std::string> texts;
    texts.reserve(parsed.size());
    for (const auto& item : parsed) {
        // One element of another type drops the texts gathered so far: ["a", 1] gives only the
        // key. An empty array passes and gives an empty list.
        if (!item.is_string()) return {std::string(key)};
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

std::string LocalizationManager::GetCurrentLanguage() {
    TryInitialize();
    return currentLanguage->Name;
}

std::vector<std::string> LocalizationManager::GetSupportedLanguages() {
    TryInitialize();
    std::vector<std::string> names;
    names.reserve(languages.size());
    for (const auto& language : languages)
        names.push_back(language.Name);
    return names;
}

void LocalizationManager::SetLanguage(int index) {
    // Before the tables are loaded the list is empty, so even index 0 throws here.
    if (index < 0 || static_cast<std::size_t>(index) >= languages.size())
        throw std::out_of_range("SetLanguage(" + std::to_string(index) + "): there are " +
                                std::to_string(languages.size()) +
                                " languages (GetSupportedLanguages loads them)");
    currentLanguage = &languages[static_cast<std::size_t>(index)];
    // Raised after the pointer has moved, because listeners such as LocalizeText look up their
    // texts in the new language during this call.
    LocalizationChanged::Raise();
}

void LocalizationManager::TryInitialize() {
    if (isInitialized) return;
    // Parsed into a local first: a table error leaves nothing behind.
    auto parsed = LocalizationParser::ParseLanguages();
    // The pointer into the old list must be set anew after this, which AutodetectLanguage does
    // next.
    languages = std::move(parsed);
    AutodetectLanguage();
    // Set last: when parsing throws, the flag is still false and the next query loads again.
    isInitialized = true;
}

void LocalizationManager::AutodetectLanguage() {
    auto log = Log("localization");
    for (const auto& language : languages)
        log->info("Language: {}", language.Name);
    // The fallback, kept when the loop below finds no match.
    currentLanguage = languages.empty() ? nullptr : &languages.front();
    const std::string device = DeviceLanguage();
    for (const auto& language : languages) {
        if (language.Name == device) {
            currentLanguage = &language;
            break;
        }
    }
}

// A language chosen with SetLanguage is lost too; the next query detects it afresh.
void LocalizationManager::Reset() {
    isInitialized = false;
    currentLanguage = nullptr;
    languages.clear();
}

}  // namespace ck
