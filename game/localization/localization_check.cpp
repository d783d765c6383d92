// Finding the problems of the localization tables before the game meets them.
#include "game/localization/localization_check.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/platform/assets.h"
#include "engine/platform/text_resources.h"
#include "game/localization/localization_parser.h"

namespace ck {
namespace {

using Localization::Internal::LocalizationParser;
using Localization::Internal::LocalizationTable;

// Checks the localization tables in two passes and collects the problems instead of stopping at
// the first. The first pass parses each table and looks at its header and rows alone; the second
// rebuilds the merged view of all tables and checks the text that each key ends up with in each
// shared language. Reading order matters throughout, because the first table fixes the language
// order and later tables override earlier texts. Only an unreadable or empty folder, no usable
// table or no shared language ends the check early.
struct ReadTable {
    std::string file;
    LocalizationTable table;
};

// Points at a file name held in the list of read tables, so it is valid only while that list lives
// and no longer grows.
struct Where {
    const std::string* file = nullptr;
    std::size_t line = 0;
};

// Every "{digits}" of a format string, e.g. {"{0}"}; the order does not matter to a translation.
std::multiset<std::string> Placeholders(const std::string& text) {
    // A multiset, so repeats count: "{0} {0}" differs from "{0}".
    std::multiset<std::string> found;
    // The search resumes one character after each brace, so "{{0}" still yields "{0}": the first
    // brace has no digits after it, the second does.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        // At least one digit and a closing brace are needed, so "{}", "{x}" and a trailing "{1"
        // are passed over.
        if (end > open + 1 && end < text.size() && text[end] == '}')
            found.insert(text.substr(open, end - open + 1));
    }
    return found;
}

std::string Quoted(const std::string& key) {
    return "'" + key + "'";
}

}  // namespace

std::string LocalizationProblem::ToString() const {
    std::string out = file.empty() ? std::string("localization") : file;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
    if (!language.empty()) out += language + ": ";
    return out + message;
}

std::vector<LocalizationProblem> CheckLocalizationTables(std::string_view folder,
                                                         const std::vector<std::string>& requiredKeys) {
    std::vector<LocalizationProblem> problems;
    auto report = [&](std::string file, std::size_t line, std::string language, std::string key,
                      std::string message) {
        problems.push_back({std::move(file), line, std::move(language), std::move(key), std::move(message)});
    };

    std::vector<TextResource> resources;
    try {
        resources = TextResources::LoadAll(folder);
    } catch (const std::exception& e) {
        // Without the resources there is nothing to examine, so the load error is the only problem
        // returned.
        report("", 0, "", "", e.what());
        return problems;
    }
    if (resources.empty()) {
        report(std::string(folder), 0, "", "", "no localization table: every text would show its key");
        return problems;
    }
    // Must come before the tables are read: the order decides whose languages come first and whose
    // text wins in the merge.
    LocalizationParser::SortForReading(resources);

    // Each table on its own.
    std::vector<ReadTable> tables;
    for (const auto& resource : resources) {
        const std::string file = resource.path.lexically_relative(Assets::Dir()).generic_string();
        try {
            tables.push_back({file, LocalizationParser::ReadTable(resource.text, file)});
        } catch (const LocalizationError&) {
            // The table is left out of the merge below, and the remaining tables are still
            // checked.
            report(file, 0, "", "", "the table has no non-empty row");
            continue;
        }
        // This reference holds for the current iteration only, since the next push_back may move
        // the elements.
        const ReadTable& read = tables.back();
        const LocalizationTable& table = read.table;
        if (table.languages.empty())
            report(file, table.headerLine, "", "", "the header names no language (cells are cut at tabs)");
        // Compares each name with the columns to its left, so of two equal columns only the second
        // is reported.
        for (std::size_t k = 0; k < table.languages.size(); ++k) {
            const std::string& name = table.languages[k];
            if (name.empty())
                report(file, table.headerLine, "", "",
                       "language column " + std::to_string(k + 1) + " has no name");
            else if (std::find(table.languages.begin(), table.languages.begin() + k, name) !=
                     table.languages.begin() + k)
                report(file, table.headerLine, name, "",
                       "a second column for this language: lookups use the first");
        }
        // Remembers where a key first had texts, so that a duplicate can name that line. It is per
        // table: the same key in another table is an override, not a duplicate.
        std::unordered_map<std::string, std::size_t> firstLine;
        for (const auto& row : table.rows) {
            if (row.key.empty() && !row.texts.empty())
                report(file, row.line, "", "", "a row with texts but no key");
            // The cell count includes the key itself. With 2 languages a row may have 3 cells, so
            // one with 5 is reported as having 5 - 2 - 1 = 2 too many.
            if (row.cells > table.languages.size() + 1)
                report(file, row.line, "", row.key,
                       "the key " + Quoted(row.key) + " has " +
                           std::to_string(row.cells - table.languages.size() - 1) +
                           " cell(s) beyond the last language, which are ignored");
            // A row without texts does not count as an occurrence of its key.
            if (row.texts.empty()) continue;
            auto [seen, added] = firstLine.try_emplace(row.key, row.line);
            if (!added)
                report(file, row.line, "", row.key,
                       "the key " + Quoted(row.key) + " occurs twice (first on line " +
                           std::to_string(seen->second) + "): the table cannot be loaded");
        }
    }
    // The merge below takes front() of the list, so it needs at least one table.
    if (tables.empty()) return problems;

    // The languages that survive the merge: those of the first table read that every table has.
    std::vector<std::string> merged;
    // Keeps the column order of the first table, which makes its first shared language the
    // reference for placeholders. A name with two columns is taken once.
    for (const auto& name : tables.front().table.languages) {
        bool everywhere = std::all_of(tables.begin(), tables.end(), [&](const ReadTable& t) {
            return std::find(t.table.languages.begin(), t.table.languages.end(), name) !=
                   t.table.languages.end();
        });
        if (everywhere && std::find(merged.begin(), merged.end(), name) == merged.end())
            merged.push_back(name);
    }
    // Holds file and language pairs, so a missing column is reported once even when several tables
    // have that language; the message names the first of them.
    std::set<std::string> reportedDropped;
    for (const auto& holder : tables)
        for (const auto& name : holder.table.languages)
            for (const auto& lacking : tables)
                if (std::find(lacking.table.languages.begin(), lacking.table.languages.end(), name) ==
                        lacking.table.languages.end() &&
                    reportedDropped.insert(lacking.file + '\t' + name).second)
                    report(lacking.file, lacking.table.headerLine, name, "",
                           "no column for this language, which " + holder.file +
                               " has: the merge drops it from every table");
    if (merged.empty()) {
        report("", 0, "", "", "the tables have no language in common: they cannot be loaded");
        return problems;
    }

    // The merged texts, and where each came from, as the game would see them.
    struct Final {
        std::string text;
        Where where;
    };
    std::vector<std::string> keys;  // in order of first appearance
    // Updated for each row with a key, even one without texts, so a key that ends up with no text
    // can still be traced to a line.
    std::unordered_map<std::string, Where> lastRow;
    // Keyed by position in the merged list, not by table column, because tables may order their
    // languages differently.
    std::map<std::pair<std::size_t, std::string>, Final> finals;  // (merged language, key)
    for (const auto& read : tables) {
        const LocalizationTable& table = read.table;
        std::vector<int> column(merged.size(), -1);  // the first column of each merged language
        for (std::size_t m = 0; m < merged.size(); ++m) {
            auto it = std::find(table.languages.begin(), table.languages.end(), merged[m]);
            // The search always succeeds, since a merged language is by definition in every table
            // read.
            column[m] = static_cast<int>(it - table.languages.begin());
        }
        std::unordered_set<std::string> seenHere;
        for (const auto& row : table.rows) {
            if (row.key.empty()) continue;
            // Tested before lastRow is written on the next line; the other way round no key would
            // ever be listed.
            if (!lastRow.contains(row.key)) keys.push_back(row.key);
            lastRow[row.key] = {&read.file, row.line};
            // Within one table the first row with texts wins, while between tables the later one
            // does.
            if (row.texts.empty() || !seenHere.insert(row.key).second) continue;  // duplicates reported above
            // A row too short to reach a column leaves an earlier table's text in place, but an
            // empty cell within the row replaces it. With texts for columns 0 and 1, column 2
            // keeps what it had.
            for (std::size_t m = 0; m < merged.size(); ++m)
                if (static_cast<std::size_t>(column[m]) < row.texts.size())
                    finals[{m, row.key}] = {row.texts[static_cast<std::size_t>(column[m])],
                                            {&read.file, row.line}};
        }
    }

    for (const auto& key : keys) {
        // Stays null when the first merged language has no text or an empty one, and the
        // placeholder comparison is then skipped for this key.
        const Final* reference = nullptr;
        for (std::size_t m = 0; m < merged.size(); ++m) {
            auto found = finals.find({m, key});
            // No table supplied a text, so the key's last row is the closest place to point to.
            if (found == finals.end()) {
                const Where& at = lastRow[key];
                report(*at.file, at.line, merged[m], key, "the key " + Quoted(key) + " has no text");
                continue;
            }
            const Final& final = found->second;
            if (final.text.empty()) {
                report(*final.where.file, final.where.line, merged[m], key,
                       "the key " + Quoted(key) + " has an empty text");
                continue;
            }
            if (m == 0) reference = &final;
            // Compares against the first merged language: "{1} {0}" matches "{0} {1}", while a
            // text with "{0}" alone is reported.
            if (reference && m > 0 && Placeholders(final.text) != Placeholders(reference->text))
                report(*final.where.file, final.where.line, merged[m], key,
                       "the key " + Quoted(key) + " has other {n} placeholders than in " + merged[0]);
            // front() needs a non-empty text, which the check above ensures.
            if (final.text.front() == '[') {
                // With exceptions off, malformed JSON gives a discarded value that is not an
                // array, so it is reported like "[]" or "[1]" instead of throwing.
                const auto json = nlohmann::json::parse(final.text, nullptr, /*allow_exceptions=*/false);
                bool strings =
                    json.is_array() && !json.empty() &&
                    std::all_of(json.begin(), json.end(), [](const auto& v) { return v.is_string(); });
                if (!strings)
                    report(*final.where.file, final.where.line, merged[m], key,
                           "the key " + Quoted(key) +
                               " starts like a JSON array but is not a non-empty array of strings");
            }
        }
    }

    // Asks only whether some row has the key; a key present without texts was already reported in
    // the loop above.
    for (const auto& key : requiredKeys)
        if (!lastRow.contains(key))
            report("", 0, "", key, "the key " + Quoted(key) + " is used by the game but no table has it");
    return problems;
}

}  // namespace ck
