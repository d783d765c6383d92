// Any bytes as localization tables: reading one table, and two merged (split at the first NUL byte),
// must never crash, and what is read must keep the table's own invariants.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/localization/localization_parser.h"

namespace {

using ck::Localization::Internal::Language;
using ck::Localization::Internal::LocalizationParser;

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckLanguages(const std::vector<Language>& languages) {
    for (const auto& language : languages) {
        // Cells are cut at tabs and rows at line feeds, and both ends are trimmed.
        Expect(language.Name.find_first_of("\t\n") == std::string::npos);
        Expect(LocalizationParser::Trim(language.Name) == language.Name);
        for (const auto& [key, text] : language.Terms) {
            Expect(key.find_first_of("\t\n") == std::string::npos);
            Expect(LocalizationParser::Trim(key) == key);
            Expect(text.find('\t') == std::string::npos);
            // LocalizeArray reads texts as JSON; arbitrary bytes must not upset it either.
            (void)nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ck::SetLogLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        CheckLanguages(LocalizationParser::ParseLanguages(input, "fuzz"));
    } catch (const ck::LocalizationError&) {
    }
    const std::size_t split = input.find('\0');
    if (split != std::string_view::npos) {
        std::vector<ck::TextResource> tables = {
            {"b", {}, std::string(input.substr(0, split))},
            {"a", {}, std::string(input.substr(split + 1))},
        };
        try {
            CheckLanguages(LocalizationParser::ParseLanguages(std::move(tables)));
        } catch (const ck::LocalizationError&) {
        }
    }
    return 0;
}
