// The data check of the localization tables: the shipped tables pass, broken ones are reported where
// they break.
#include "game/localization/localization_check.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/assets.h"
#include "engine/platform/text_resources.h"
#include "game/localization/localization_manager.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

// Runs the checker on the shipped tables and on small broken ones, and compares the whole list of
// problems as text. Lines turns each problem into its ToString form, so a failed comparison shows
// readable messages, and both the wording and the order of the reports are part of what is tested.
// The fixture tests write their tables into a temporary assets folder first and then name the
// folder "Loc" relative to it. The checker is expected to return problems as data, even for tables
// that the game could not load.
std::vector<std::string> Lines(const std::vector<LocalizationProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems)
        out.push_back(p.ToString());
    return out;
}

TEST(LocalizationCheck, TheShippedTablesPass) {
    // The keys the screens and their widgets are authored with.
    const std::vector<std::string> used = {
        "Play",
        "TapToPlay",
        "LevelFormat",
        "Collection",
        "Settings",
        "Back",
        "ScoreFormat",
        "CurrencyFormat",
        "ComboFormat",
        "CompletedPctFormat",
        "LevelCompleted",
        "EarnedFormat",
        "ClaimX2",
        "NoThanks",
        "Continue",
        "LevelFailed",
        "ReviveTitle",
        "Revive",
        "TryAgain",
        "RateTitle",
        "RateText",
        "RateSubmit",
        "RateLater",
        "Sound",
        "Music",
        "Vibration",
        "PrivacyPolicy",
        "TermsOfService",
        "VersionFormat",
        "PolicyTitle",
        "PolicyText",
        "PolicyAccept",
        "FeedbackGood",
        "FeedbackPerfect",
        "FeedbackOuch",
        "CollectionSectionNone",
        "CollectionSectionRewardProgress",
        "CollectionSectionCurrency",
    };
    EXPECT_EQ(Lines(CheckLocalizationTables(LocalizationManager::ResourcesFolder, used)),
              std::vector<std::string>{});
}

// The assets folder setting is global, so it is set before each test and cleared after it.
// TearDown runs before the member assets is destroyed, so the setting is gone before the folder it
// points to.
class LocalizationCheckTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::SetDir(assets.Path()); }
    void TearDown() override { Assets::SetDir({}); }
    // Binary mode keeps the row ends exactly as a test spells them; a text stream could turn "\n"
    // into "\r\n" on Windows. The folder is made on the first write, so a test that has written
    // nothing yet has no "Loc" at all.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(assets / "Loc");
        std::ofstream(assets / "Loc" / name, std::ios::binary) << text;
    }
    testing::TempDir assets;
};

TEST_F(LocalizationCheckTest, ReportsEachProblemWithFileLineAndLanguage) {
    // Read first (names sort descending): "ui", then "extra".
    Write("ui.tsv",
          "Key\tEnglish\tGerman\tFrench\r\n"
          "Play\tPlay\tSpielen\tJouer\r\n"
          "Music\tMusic\r\n"                         // short: no German text
          "Sound\tSound\t\tSon\r\n"                  // empty German
          "Level\tLevel {0}\tLevel\tNiveau {0}\r\n"  // German lost its placeholder
          "Play\tPlay\tSpielen\tJouer\r\n"           // twice
          "Cheers\t[\"Great!\"]\t[]\t[\"Super\", 2]\r\n"
          "\tno key\tkein\tpas\r\n"
          "Fixed\tFixed\t\tFixe\tsurplus\r\n");
    Write("extra.tsv",
          "Key\tGerman\tEnglish\n"
          "Fixed\tRepariert\tFixed\n");  // fills the empty German text of ui.tsv, read later
    // Structural problems come first, table by table in reading order, then the problems of single
    // texts, then the keys the game lacks. French gets one line for its missing column and none
    // for its texts, although "Music" has no French cell and the French "Cheers" mixes in a
    // number. "Fixed" is not reported as empty in German because extra.tsv supplies "Repariert".
    const std::vector<std::string> expected = {
        "Loc/ui.tsv:6: the key 'Play' occurs twice (first on line 2): the table cannot be loaded",
        "Loc/ui.tsv:8: a row with texts but no key",
        "Loc/ui.tsv:9: the key 'Fixed' has 1 cell(s) beyond the last language, which are ignored",
        "Loc/extra.tsv:1: French: no column for this language, which Loc/ui.tsv has: the merge drops it from "
        "every table",
        "Loc/ui.tsv:3: German: the key 'Music' has no text",
        "Loc/ui.tsv:4: German: the key 'Sound' has an empty text",
        "Loc/ui.tsv:5: German: the key 'Level' has other {n} placeholders than in English",
        "Loc/ui.tsv:7: German: the key 'Cheers' starts like a JSON array but is not a non-empty array of "
        "strings",
        "localization: the key 'Missing' is used by the game but no table has it",
    };
    // "Play" is found although its row is a duplicate, so only "Missing" is reported as absent.
    EXPECT_EQ(Lines(CheckLocalizationTables("Loc", {"Play", "Missing"})), expected);
}

TEST_F(LocalizationCheckTest, ReportsTablesThatCannotBeLoadedAtAll) {
    // Nothing has been written yet, so even the folder is absent; that is a reported problem, not
    // an exception.
    EXPECT_EQ(Lines(CheckLocalizationTables("Loc")),
              std::vector<std::string>{"Loc: no localization table: every text would show its key"});
    Write("b.tsv", "\n\n");
    Write("a.tsv", "Key\n");
    const std::vector<std::string> expected = {
        "Loc/b.tsv: the table has no non-empty row",
        "Loc/a.tsv:1: the header names no language (cells are cut at tabs)",
        "localization: the tables have no language in common: they cannot be loaded",
    };
    EXPECT_EQ(Lines(CheckLocalizationTables("Loc")), expected);
}

}  // namespace
}  // namespace ck
