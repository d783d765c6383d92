// Cutting, trimming and merging the localization tables.
#include "game/localization/localization_parser.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "game/localization/localization_manager.h"

namespace ck::Localization::Internal {
namespace {

// The Unicode white space beyond ASCII, as UTF-8: U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000.
constexpr std::string_view kWideSpaces[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

bool IsAsciiSpace(char c) {
    // The range covers tab, line feed, vertical tab, form feed and carriage return. Unlike
    // std::isspace, the comparison does not depend on the locale and accepts the negative char
    // values that UTF-8 bytes can have.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length of the white-space character `value` starts (or, with `atEnd`, ends) with; 0 if none.
std::size_t SpaceLength(std::string_view value, bool atEnd) {
    if (value.empty()) return 0;
    if (IsAsciiSpace(atEnd ? value.back() : value.front())) return 1;
    // Whole sequences are compared, so Trim takes off a wide space in one piece (2 bytes for
    // U+00A0, 3 for U+3000) and does not cut into another character that shares some of its bytes.
    for (std::string_view space : kWideSpaces)
        if (atEnd ? value.ends_with(space) : value.starts_with(space)) return space.size();
    return 0;
}

// Gives one cell more than there are tabs, so at least one, which lets ReadTable use cells[0]
// unchecked. Neighbouring tabs give empty cells: "a\t\tb" has three, the middle one empty. The
// cells are views into the row and last only as long as its text.
std::vector<std::string_view> SplitCells(std::string_view row) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = row.find(LocalizationParser::Separator, start);
        if (tab == std::string_view::npos) {
            cells.push_back(row.substr(start));
            return cells;
        }
        cells.push_back(row.substr(start, tab - start));
        start = tab + LocalizationParser::Separator.size();
    }
}

std::string DisplayName(const TextResource& table) {
    return table.path.empty() ? table.name : table.path.string();
}

}  // namespace

std::string_view LocalizationParser::Trim(std::string_view value) {
    // SpaceLength gives 0 for an empty view, which ends both loops when the value is nothing but
    // white space.
    while (std::size_t n = SpaceLength(value, false))
        value.remove_prefix(n);
    while (std::size_t n = SpaceLength(value, true))
        value.remove_suffix(n);
    return value;
}

std::string LocalizationParser::ReplaceSpecial(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The length test keeps a backslash at the very end as it is. Other escapes pass through
        // unchanged, and two backslashes before an n come out as one backslash and a line feed.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

LocalizationTable LocalizationParser::ReadTable(std::string_view text, std::string_view tableName) {
    LocalizationTable table;
    bool haveHeader = false;
    std::size_t line = 0;
    std::size_t start = 0;
    // Start may equal the size: after a final line feed this gives one more, empty row, which is
    // dropped. The last pass puts start one past the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(start, end - start);
        start = end + 1;
        // Counted before empty rows are skipped, so the numbers in error messages match the lines
        // of the text.
        ++line;
        if (row.empty()) continue;

        std::vector<std::string_view> cells = SplitCells(row);
        if (!haveHeader) {
            haveHeader = true;
            table.headerLine = line;
            for (std::size_t i = 1; i < cells.size(); ++i)
                table.languages.emplace_back(Trim(cells[i]));
            continue;
        }
        LocalizationTable::Row entry{std::string(Trim(cells[0])), line, cells.size(), {}};
        // There is at least one cell, so the subtraction cannot wrap. With three languages, a row
        // of 3 cells gives 2 texts and a row of 6 cells gives 3.
        const std::size_t given = std::min(cells.size() - 1, table.languages.size());
        entry.texts.reserve(given);
        // Trimming comes before the replacement, so a backslash-n written at either end of a cell
        // survives as a line feed; the other way round it would be trimmed off.
        for (std::size_t k = 0; k < given; ++k)
            entry.texts.push_back(ReplaceSpecial(Trim(cells[k + 1])));
        table.rows.push_back(std::move(entry));
    }
    if (!haveHeader) throw LocalizationError(std::string(tableName), 0, "the table has no non-empty row");
    return table;
}

std::vector<Language> LocalizationParser::ParseLanguages(std::string_view text, std::string_view tableName) {
    LocalizationTable table = ReadTable(text, tableName);
    std::vector<Language> languages;
    languages.reserve(table.languages.size());
    for (auto& name : table.languages)
        languages.emplace_back(std::move(name));

    // The map's keys are views of the rows' own strings, so the rows must stay put and their keys
    // unmoved until the loop ends.
    std::unordered_map<std::string_view, std::size_t> firstLine;  // keys that were given texts
    for (auto& row : table.rows) {
        // A row with only a key cell is skipped before the duplicate test, so it may repeat a key.
        // A row with blank text cells does count.
        if (row.texts.empty()) continue;
        auto [seen, added] = firstLine.try_emplace(row.key, row.line);
        if (!added)
            throw LocalizationError(std::string(tableName), row.line,
                                    "the key '" + row.key + "' occurs twice (first on line " +
                                        std::to_string(seen->second) + ")");
        // The text is moved but the key is copied, since several languages need it and firstLine
        // still views it. ReadTable has capped the texts at the number of languages, so
        // languages[k] exists.
        for (std::size_t k = 0; k < row.texts.size(); ++k)
            languages[k].Terms.emplace(row.key, std::move(row.texts[k]));
    }
    return languages;
}

std::vector<Language> LocalizationParser::Merge(std::vector<Language> first,
                                                const std::vector<Language>& second) {
    std::vector<Language> merged;
    merged.reserve(first.size());
    for (Language& language : first) {
        auto match = std::find_if(second.begin(), second.end(),
                                  [&](const Language& other) { return other.Name == language.Name; });
        // A language missing from one table is dropped with its texts: A, B, C merged with C, A
        // leaves A, C.
        if (match == second.end()) continue;
        // Texts only the first table has are kept; for a shared key the second wins, even when its
        // text is empty and the first one's is not.
        for (const auto& [key, text] : match->Terms)
            language.Terms.insert_or_assign(key, text);
        merged.push_back(std::move(language));
    }
    return merged;
}

void LocalizationParser::SortForReading(std::vector<TextResource>& tables) {
    std::stable_sort(tables.begin(), tables.end(), [](const TextResource& a, const TextResource& b) {
        // With tables named "common" and "ui", "ui" is read first and "common" is merged over it.
        // Equal names are ordered by path, also descending, so the result does not depend on the
        // order of loading.
        if (a.name != b.name) return a.name > b.name;
        return a.path.generic_string() > b.path.generic_string();
    });
}

std::vector<Language> LocalizationParser::ParseLanguages(std::vector<TextResource> tables) {
    // The nameless language keeps the list non-empty, so the manager has a current language and
    // lookups give back their keys.
    if (tables.empty()) return {Language("")};
    SortForReading(tables);
    std::vector<Language> languages = ParseLanguages(tables.front().text, DisplayName(tables.front()));
    for (std::size_t i = 1; i < tables.size(); ++i)
        languages = Merge(std::move(languages), ParseLanguages(tables[i].text, DisplayName(tables[i])));
    // Checked once after the last merge: an empty list means a lone header without language cells,
    // or tables that share no language name.
    if (languages.empty()) {
        std::string names;
        for (const auto& table : tables)
            names += (names.empty() ? "" : ", ") + DisplayName(table);
        throw LocalizationError("", 0,
                                tables.size() == 1 ? "the table " + names + " has no language column"
                                                   : "the tables " + names + " have no language in common");
    }
    return languages;
}

std::vector<Language> LocalizationParser::ParseLanguages() {
    return ParseLanguages(TextResources::LoadAll(LocalizationManager::ResourcesFolder));
}

}  // namespace ck::Localization::Internal
