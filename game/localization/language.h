// One language of the loaded localization tables: its name and its texts by key.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ck::Localization::Internal {

// Lets the terms be looked up by a string_view, so a lookup builds no string.
struct TermHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using TermMap = std::unordered_map<std::string, std::string, TermHash, std::equal_to<>>;

class Language {
public:
    explicit Language(std::string name) : Name(std::move(name)) {}

    std::string Name;  // as the table header gives it, trimmed
    TermMap Terms;     // key -> text; an empty text counts as no text
};

}  // namespace ck::Localization::Internal
