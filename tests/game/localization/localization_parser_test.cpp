// Reading localization tables: row ends, cells, short rows, escapes, merging and table errors.
#include "game/localization/localization_parser.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace ck {
namespace {

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;

// Languages as (name, sorted terms), so whole results compare at once.
using Flat = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;

// Copying the terms into a sorted map takes their stored order out of the comparison. The order of
// the languages stays in it, since it decides the language indices.
Flat Flatten(const std::vector<Language>& languages) {
    Flat out;
    for (const auto& l : languages)
        out.emplace_back(l.Name, std::map<std::string, std::string>(l.Terms.begin(), l.Terms.end()));
    return out;
}

// This overload reads one text and returns whatever languages it finds, possibly none. The
// overload for a list of tables also sorts and merges them, and throws when no language is left.
Flat Parse(const std::string& text) {
    return Flatten(LocalizationParser::ParseLanguages(text));
}

// Blank lines change as well: a row that was empty becomes one holding only "\r", which the parser
// has to treat differently from an empty row when it looks for the header.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Each row tests one rule. Blanks around names, keys and texts are cut off, including the no-break
// space and the ideographic space spelled as UTF-8 bytes in the "Padded key" row. Cells past the
// last language are dropped, and a row with only a key adds nothing to any language.
TEST(LocalizationParser, ReadsCellsAsTheTableSays) {
    const std::string table =
        "Key\t English \tGerman\tFrench\n"
        "\n"
        "Play\tPlay\tSpielen\tJouer\n"
        "  Padded key \t  Text with spaces around  \tText\t\xC2\xA0Insecable\xE3\x80\x80\n"
        "Lines\tTwo\\nlines\\n\tZwei\\\\nZeilen\t\\n\n"
        "Short\tOnly English\n"
        "Empty\t\tLeer\t\n"
        "Surplus\ta\tb\tc\tignored\textra\n"
        "KeyOnly\n";
    // A missing cell and an empty cell differ: "Short" has no entry in German or French, while
    // "Empty" has an entry with an empty text in English and French. The tab that ends the "Empty"
    // row is what creates its French cell.
    const Flat expected = {
        {"English",
         {{"Play", "Play"},
          {"Padded key", "Text with spaces around"},
          {"Lines", "Two\nlines\n"},
          {"Short", "Only English"},
          {"Empty", ""},
          {"Surplus", "a"}}},
        {"German",
         {{"Play", "Spielen"},
          {"Padded key", "Text"},
          {"Lines", "Zwei\\\nZeilen"},
          {"Empty", "Leer"},
          {"Surplus", "b"}}},
        {"French",
         {{"Play", "Jouer"}, {"Padded key", "Insecable"}, {"Lines", "\n"}, {"Empty", ""}, {"Surplus", "c"}}},
    };
    EXPECT_EQ(Parse(table), expected);
    // CR LF row ends give the same names, keys and texts; so do blank CR LF lines between entries.
    EXPECT_EQ(Parse(WithCrLf(table)), expected);
    EXPECT_EQ(Parse(WithCrLf(table) + "\r\n\r\n"), expected);
}

TEST(LocalizationParser, ABlankCrLfLineBeforeTheHeaderTakesItsPlace) {
    // The "\r" row is the header and names no language, so the tables leave none.
    EXPECT_EQ(Parse("\r\nKey\tEnglish\r\nPlay\tPlay\r\n"), (Flat{}));
    EXPECT_THROW(
        LocalizationParser::ParseLanguages(std::vector<TextResource>{{"t", {}, "\r\nKey\tEnglish\r\n"}}),
        LocalizationError);
}

TEST(LocalizationParser, ReplaceSpecialTurnsBackslashNIntoLineFeeds) {
    // The C++ literals double each backslash. The third case is two backslashes and an n: the
    // second backslash pairs with the n and becomes a line feed, and the first one stays. A lone
    // backslash, a trailing one and "\t" are left as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"a\\nb", "a\nb"}, {"\\n\\n", "\n\n"}, {"\\\\n", "\\\n"},
        {"\\", "\\"},      {"n\\", "n\\"},     {"\\t", "\\t"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LocalizationParser::ReplaceSpecial(in), out) << in;
}

TEST(LocalizationParser, MergeKeepsCommonLanguagesInFirstOrderAndLaterTextsWin) {
    const auto first = LocalizationParser::ParseLanguages(
        "Key\tA\tC\tB\n"
        "Shared\ta1\tc1\tb1\n"
        "OnlyFirst\ta2\tc2\tb2\n");
    // The columns are in another order here and are matched by name. B and A are in both tables
    // and keep the order of the first, A before B; C is missing here and D is missing there, so
    // both are dropped.
    const auto second = LocalizationParser::ParseLanguages(
        "Key\tB\tA\tD\n"
        "Shared\t\ta3\td3\n"
        "OnlySecond\tb4\ta4\td4\n");
    const Flat expected = {
        {"A", {{"Shared", "a3"}, {"OnlyFirst", "a2"}, {"OnlySecond", "a4"}}},
        {"B", {{"Shared", ""}, {"OnlyFirst", "b2"}, {"OnlySecond", "b4"}}},  // an empty later text wins too
    };
    EXPECT_EQ(Flatten(LocalizationParser::Merge(first, second)), expected);
}

TEST(LocalizationParser, TablesAreReadByNameDescendingSoTheLowestNameWins) {
    // Listed out of order on purpose. They are read as z_early, m_middle, a_late, so the language
    // order A, B comes from z_early although m_middle has B first. C exists only in z_early and is
    // dropped. "Shared" is overwritten twice and ends with the text of a_late, which also replaces
    // the empty A text from m_middle.
    std::vector<TextResource> tables = {
        {"a_late", {}, "Key\tA\tB\nShared\tfrom a\tfrom a\n"},
        {"z_early", {}, "Key\tA\tB\tC\nShared\tfrom z\tfrom z\tfrom z\nOnlyZ\tz\tz\tz\n"},
        {"m_middle", {}, "Key\tB\tA\nShared\tfrom m\t\nOnlyM\tm\tm\n"},
    };
    const Flat expected = {
        {"A", {{"Shared", "from a"}, {"OnlyZ", "z"}, {"OnlyM", "m"}}},
        {"B", {{"Shared", "from a"}, {"OnlyZ", "z"}, {"OnlyM", "m"}}},
    };
    EXPECT_EQ(Flatten(LocalizationParser::ParseLanguages(tables)), expected);
}

TEST(LocalizationParser, NoTableGivesOneNamelessLanguage) {
    // The single language has an empty name and no terms, so every lookup in it misses.
    EXPECT_EQ(Flatten(LocalizationParser::ParseLanguages(std::vector<TextResource>{})), (Flat{{"", {}}}));
}

TEST(LocalizationParser, TableErrorsNameTheTableAndLine) {
    struct Case {
        const char* what;
        std::vector<TextResource> tables;
        std::size_t line;
        const char* message;  // part of what()
    } cases[] = {
        {"duplicate key",
         {{"ui", "Localization/ui.tsv", "Key\tEn\tDe\nPlay\ta\tb\n\nPlay\tc\n"}},
         4,
         "'Play' occurs twice (first on line 2)"},
        {"duplicate key in CR LF", {{"ui", {}, "Key\tEn\r\nX\t1\r\nX\t2\r\n"}}, 3, "occurs twice"},
        {"empty table",
         {{"ui", {}, "Key\tEn\nX\t1\n"}, {"empty", "Localization/empty.tsv", "\n\n"}},
         0,
         "'Localization/empty.tsv': the table has no non-empty row"},
        {"no language column", {{"ui", {}, "Key\nPlay\n"}}, 0, "has no language column"},
        {"no language in common",
         {{"a", {}, "Key\tEn\nX\t1\n"}, {"b", {}, "Key\tDe\nX\t1\n"}},
         0,
         "no language in common"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            LocalizationParser::ParseLanguages(c.tables);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no error";
        } catch (const LocalizationError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(LocalizationParser, RowsWithoutTextsDoNotMakeAKeyTwice) {
    // Only rows that give texts count: a key-only row, or two blank CR LF lines (key ""), are no error.
    const Flat expected = {{"En", {{"Play", "Play"}}}};
    // "Play" stands on three rows, but only the middle one has a cell after the key, so there is
    // one entry and no duplicate.
    EXPECT_EQ(Parse("Key\tEn\nPlay\nPlay\tPlay\nPlay\n"), expected);
    EXPECT_EQ(Parse("Key\tEn\r\n\r\nPlay\tPlay\r\n\r\n"), expected);
}

}  // namespace
}  // namespace ck
