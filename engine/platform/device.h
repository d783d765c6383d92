// The device's system language, as the English one-word name the game's tables use for their columns.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ck {

// Every name DeviceLanguage() can return, "Unknown" last.
std::span<const std::string_view> DeviceLanguageNames();

// The language of a POSIX locale name ("de_DE.UTF-8", "pt_BR", "sr@latin", "zh_TW.Big5"), from its
// language code and, for Chinese, its territory; "Unknown" for "C", "POSIX", an empty or malformed
// name, or a language outside DeviceLanguageNames().
std::string_view LanguageFromLocale(std::string_view locale);

// The override if one is set; else the language of the first non-empty of LC_ALL, LC_MESSAGES and
// LANG (the order in which the C library picks the locale of messages); else "Unknown".
std::string DeviceLanguage();

// Makes DeviceLanguage() answer `language` (for `--lang` and tests). Accepts a name of
// DeviceLanguageNames() in any letter case, or a locale name as LanguageFromLocale reads it, and
// stores the canonical name. Returns false, and changes nothing, when it names no known language.
// An empty value removes the override.
[[nodiscard]] bool SetDeviceLanguageOverride(std::string_view language);

}  // namespace ck
