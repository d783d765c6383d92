// Reading the localization tables: tab-separated text, one column per language, merged across tables.
//
// A table is cut into rows at line feeds; empty rows are dropped. The first row left is the header:
// its cells after the first (which labels the key column) are the language names, trimmed. Every
// further row is an entry: cell 0, trimmed, is the key; cell k + 1 is the text of language k, trimmed,
// then with every backslash-n turned into a line feed. A short row gives texts only to the languages
// it has cells for; cells beyond the last language are ignored; an empty cell is stored as an empty
// text. Trimming removes a carriage return too, so CR LF tables read like LF tables (a blank CR LF line
// is a row: an entry without texts, or the header when it comes first).
//
// Table errors (LocalizationError): a key given texts by two rows of one table, a table without a
// non-empty row, and tables that together leave no language.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/text_resources.h"
#include "game/localization/language.h"
#include "game/localization/localization_error.h"

namespace ck::Localization::Internal {

// One table as written, before it becomes languages (the data check reads this).
struct LocalizationTable {
    struct Row {
        std::string key;
        std::size_t line = 0;            // counted from 1
        std::size_t cells = 0;           // as written, surplus ones included
        std::vector<std::string> texts;  // texts[k] for language k; fewer than the languages if short
    };
    std::vector<std::string> languages;
    std::size_t headerLine = 0;
    std::vector<Row> rows;  // in table order, rows without texts included
};

class LocalizationParser {
public:
    static constexpr std::string_view Separator = "\t";

    // Every table under the localization resources, read in ReadingOrder and merged. No table at all
    // gives one language with an empty name and no texts.
    static std::vector<Language> ParseLanguages();
    // The same for tables already loaded.
    static std::vector<Language> ParseLanguages(std::vector<TextResource> tables);
    // The languages of one table, in column order. `tableName` only goes into error messages.
    static std::vector<Language> ParseLanguages(std::string_view text, std::string_view tableName = {});
    // The languages of `first` that `second` also has (same name, ordinal), in `first`'s order, each
    // with the texts of the first same-named language of `second` copied over its own.
    static std::vector<Language> Merge(std::vector<Language> first, const std::vector<Language>& second);
    // `value` with every backslash followed by 'n' replaced by a line feed.
    static std::string ReplaceSpecial(std::string_view value);

    // Cuts one table into its header and rows. Throws LocalizationError only for a table without a
    // non-empty row; duplicate keys are left for the caller to judge.
    static LocalizationTable ReadTable(std::string_view text, std::string_view tableName = {});
    // White space (ASCII and the Unicode spaces, as UTF-8) removed from both ends.
    static std::string_view Trim(std::string_view value);
    // Sorts tables into the order they are read: by resource name, descending, so the texts of the
    // table whose name sorts lowest are merged last and win.
    static void SortForReading(std::vector<TextResource>& tables);
};

}  // namespace ck::Localization::Internal
