// The device language from the locale environment, with an override.
#include "engine/platform/device.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

namespace ck {
namespace {

// Turns the locale environment, or an override, into one of a fixed set of English language names.
// DeviceLanguage asks the override first and otherwise passes one environment value to
// LanguageFromLocale, which cuts the locale name apart and looks its code up in a table.
// SetDeviceLanguageOverride uses the same parser, after trying its argument as a plain name. The
// override is the only state that changes; it lasts for the process and has no lock.
constexpr std::string_view kUnknown = "Unknown";

// The size is written out: a longer list does not compile, and a shorter one would end in empty
// names, so change the number with the list. "Unknown" has to stay last, as DeviceLanguageNames
// promises.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// ISO 639-1 codes; the withdrawn ones (iw, in) still turn up in older locale data. Serbian, Croatian
// and Bosnian all fall under the one SerboCroatian name.
constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

// Plain ASCII arithmetic instead of std::tolower, so the result does not depend on the C locale
// and bytes above 127 pass through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths are what make indexing `b` by the positions of `a` valid below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Returns the table's own spelling, so "GERMAN" gives "German", and the view stays valid after the
// argument is gone.
std::optional<std::string_view> CanonicalName(std::string_view name) {
    for (std::string_view known : kNames)
        if (EqualsIgnoringCase(known, name)) return known;
    return std::nullopt;
}

std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}

}  // namespace

std::span<const std::string_view> DeviceLanguageNames() {
    return kNames;
}

std::string_view LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::size_t end = locale.find_first_of("_.@");
    // Without a separator `end` is npos and the whole name is the code. "C" is then too short and
    // "POSIX" too long for the check below; a three-letter code passes it but finds no match among
    // the two-letter ones.
    std::string_view code = locale.substr(0, end);
    if (code.size() < 2 || code.size() > 3) return kUnknown;
    std::string lowered;
    for (char c : code) {
        if (!IsAsciiLetter(c)) return kUnknown;
        lowered += Lower(c);
    }
    std::string territory;
    // Only an underscore introduces a territory. "zh_TW.Big5" has `end` 2 and a rest of "TW.Big5",
    // cut at the dot to "TW", which gives ChineseTraditional; "zh.UTF-8" leaves it empty and gives
    // plain Chinese.
    if (end != std::string_view::npos && locale[end] == '_') {
        std::string_view rest = locale.substr(end + 1);
        for (char c : rest.substr(0, rest.find_first_of(".@")))
            territory += Upper(c);
    }
    if (lowered == "zh") {
        if (territory == "CN" || territory == "SG") return "ChineseSimplified";
        if (territory == "TW" || territory == "HK" || territory == "MO") return "ChineseTraditional";
        return "Chinese";
    }
    for (const auto& [known, name] : kCodes)
        if (known == lowered) return name;
    return kUnknown;
}

std::string DeviceLanguage() {
    if (Override()) return *Override();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides even when it names no known language: LC_ALL=C with
        // LANG=de_DE gives "Unknown", not "German".
        if (value && *value) return std::string(LanguageFromLocale(value));
    }
    return std::string(kUnknown);
}

bool SetDeviceLanguageOverride(std::string_view language) {
    if (language.empty()) {
        Override().reset();
        return true;
    }
    // Names and locale codes cannot be confused, since the shortest name has four letters and a
    // code has at most three. "Unknown" itself is accepted here as a name.
    if (auto name = CanonicalName(language)) {
        Override() = std::string(*name);
        return true;
    }
    std::string_view fromLocale = LanguageFromLocale(language);
    // Returning before the assignment keeps the earlier override in place.
    if (fromLocale == kUnknown) return false;
    Override() = std::string(fromLocale);
    return true;
}

}  // namespace ck
