// The localization manager on tables in a temporary assets folder, and LocalizeText on labels.
#include "game/localization/localization_manager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/device.h"
#include "engine/platform/text_resources.h"
#include "engine/ui/text_target.h"
#include "game/core/events.h"
#include "game/localization/localization_error.h"
#include "game/localization/localize_text.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

// A stand-in for the UI text widget.
class TestLabel : public Component, public TextTarget {
public:
    const std::string& Text() const override { return text; }
    void SetText(std::string value) override { text = std::move(value); }
    // Public, so that a test can author or overwrite the shown text directly, without going
    // through SetText.
    std::string text;
};

// Each test starts with an empty temporary assets folder, a manager that has been reset and German
// as the device language. Tables are written only in the test body and read at the first lookup,
// so a test can still choose the tables and the device language before anything is loaded.
class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextResources::SetAssetsDir(assets.Path());
        LocalizationManager::Reset();
        ASSERT_TRUE(SetDeviceLanguageOverride("German"));
    }
    // The manager, the assets folder, the device language and the log capture are shared by the
    // whole process, so all four are put back here. Log capture is switched off even though few
    // tests use it, because a test may turn it on and leave it on.
    void TearDown() override {
        LocalizationManager::Reset();
        TextResources::SetAssetsDir({});
        ASSERT_TRUE(SetDeviceLanguageOverride(""));
        CaptureLogs(false);
    }
    // Writing the same name again replaces the earlier table, which the test of a repaired table
    // relies on.
    void WriteTable(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(assets / "Localization");
        std::ofstream(assets / "Localization" / name, std::ios::binary) << text;
    }
    // Each row serves a case. "Music" is a short row without a Russian cell, and "Empty" has a
    // German cell with nothing in it. "Spielen" is both the German text of "Play" and a key of its
    // own, which shows when a label looks up the text it already displays. "Cheers" holds arrays
    // of strings, one of them empty, and "Mixed" holds three values that are not arrays of
    // strings.
    void WriteDefaultTable() {
        WriteTable("ui.tsv",
                   "Key\tEnglish\tGerman\tRussian\n"
                   "Play\tPlay\tSpielen\tИграть\n"
                   "Music\tMusic\tMusik\n"
                   "Empty\tEmpty\t\tПусто\n"
                   "Spielen\tNested\tVerschachtelt\tВложено\n"
                   "Cheers\t[\"Great!\", \"Nice!\"]\t[\"Super!\", \"Klasse!\"]\t[]\n"
                   "Mixed\t[\"a\", 1]\tnot json\t{\"a\": \"b\"}\n");
    }

    testing::TempDir assets;
};

TEST_F(LocalizationManagerTest, LooksUpTheDeviceLanguageAndFallsBackToTheKey) {
    WriteDefaultTable();
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"Play", "Spielen"},
        {"Music", "Musik"},
        {"Empty", "Empty"},      // an empty text: the key, not another language's text
        {"Missing", "Missing"},  // no entry
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationManager::Localize(c.key), c.text) << c.key;
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
    // The languages come in the column order of the header, and SetLanguage takes positions in
    // this list: 0 is English, 1 German, 2 Russian.
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(),
              (std::vector<std::string>{"English", "German", "Russian"}));
}

TEST_F(LocalizationManagerTest, AnUnknownDeviceLanguageTakesTheFirstColumnAndLogsEveryLanguage) {
    WriteDefaultTable();
    ASSERT_TRUE(SetDeviceLanguageOverride("Unknown"));
    CaptureLogs(true);
    // Cleared before the first lookup, so that the text searched below comes from this load.
    ClearCapturedLogs();
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");
    const std::string logs = CapturedLogs();
    std::size_t at = 0;
    for (const char* line : {"Language: English", "Language: German", "Language: Russian"}) {
        // Each search starts where the previous line was found, so the lines must appear in column
        // order. If one is missing, the position becomes npos and the searches after it fail too.
        at = logs.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << " in order, in:\n" << logs;
    }
}

// A value that cannot be read as an array of strings gives a list holding just the key, while a
// valid empty array gives an empty list. Callers can therefore tell "no texts" from "no usable
// entry" by the result.
TEST_F(LocalizationManagerTest, LocalizeArrayReadsJsonArraysOfStringsElseGivesTheKey) {
    WriteDefaultTable();
    struct Case {
        const char* key;
        const char* language;
        std::vector<std::string> texts;
    } cases[] = {
        {"Cheers", "German", {"Super!", "Klasse!"}},
        {"Cheers", "English", {"Great!", "Nice!"}},
        {"Cheers", "Russian", {}},           // a valid, empty array
        {"Mixed", "English", {"Mixed"}},     // not all strings
        {"Mixed", "German", {"Mixed"}},      // not JSON
        {"Mixed", "Russian", {"Mixed"}},     // an object
        {"Play", "German", {"Play"}},        // plain text: the key, not the text
        {"Missing", "German", {"Missing"}},  // no entry
    };
    const auto languages = LocalizationManager::GetSupportedLanguages();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + c.language);
        // The index is looked up by name, so the cases do not depend on the column order. A
        // misspelt language would give 3, one past the end, and SetLanguage would throw instead of
        // quietly testing another language.
        const int index =
            static_cast<int>(std::find(languages.begin(), languages.end(), c.language) - languages.begin());
        LocalizationManager::SetLanguage(index);
        EXPECT_EQ(LocalizationManager::LocalizeArray(c.key), c.texts);
    }
}

TEST_F(LocalizationManagerTest, NoTableGivesKeysAsTexts) {
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
    // Without a table there is still one language, with an empty name, so the list is not empty
    // and lookups fall back to the key.
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{""}));
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "");
}

// A failed load is not remembered as a result: the second call reads the table again and throws
// again. Once the file is repaired, the next lookup succeeds without a Reset in between.
TEST_F(LocalizationManagerTest, ATableErrorReachesTheCallerAndLoadingIsTriedAgain) {
    WriteTable("ui.tsv", "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\nPlay\tPlay\tSpielen\n");
    EXPECT_THROW(LocalizationManager::Localize("Play"), LocalizationError);
    EXPECT_THROW(LocalizationManager::GetSupportedLanguages(), LocalizationError);
    EXPECT_THROW(LocalizationManager::SetLanguage(0), std::out_of_range) << "nothing was kept";

    WriteTable("ui.tsv", "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\n");
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Spielen");
}

TEST_F(LocalizationManagerTest, SetLanguageOutsideTheListChangesNothing) {
    WriteDefaultTable();
    // Loads the tables before the listener is added, and fixes the valid range at 0 to 2 for the
    // indices tried below.
    ASSERT_EQ(LocalizationManager::GetSupportedLanguages().size(), 3u);
    int changes = 0;
    Subscriptions listening;
    listening += LocalizationChanged::AddListener(this, [&](const LocalizationChanged&) { ++changes; });
    // The nearest invalid index on each side: one below the first language and one past the last
    // of three.
    for (int index : {-1, 3}) {
        EXPECT_THROW(LocalizationManager::SetLanguage(index), std::out_of_range) << index;
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
    }
    listening.Release();
    EXPECT_EQ(changes, 0);
}

class LocalizeTextTest : public LocalizationManagerTest {
protected:
    // The base SetUp has to come first, because it points the text resources at the temporary
    // folder. The table must exist before any label is made, since a label is localized as soon as
    // its LocalizeText is added. The scene's builder is empty; the labels are added to the loaded
    // scene afterwards.
    void SetUp() override {
        LocalizationManagerTest::SetUp();
        WriteDefaultTable();
        runtime.RegisterScene(0, "labels", [](Scene&) {});
        runtime.LoadScene(0);
    }
    // A label with the authored text, carrying LocalizeText.
    TestLabel* MakeLabel(const std::string& authored) {
        auto& object = runtime.ActiveScene().CreateGameObject("label " + authored);
        auto& label = object.AddComponent<TestLabel>();
        label.text = authored;
        // Added last, when the label already holds its authored text: the component takes that
        // text as the key and replaces it at once, without a frame step. Set any later, the
        // authored text would remain on the label unlocalized.
        object.AddComponent<LocalizeText>();
        return &label;
    }
    Runtime runtime;
};

// A label has no separate memory of its key: at every refresh it looks up the text it shows at
// that moment. So "Play" becomes "Spielen" in German, and a switch to English looks up "Spielen"
// and shows "Nested" rather than "Play".
TEST_F(LocalizeTextTest, SetLanguageRefreshesEnabledTextsOnly) {
    TestLabel* play = MakeLabel("Play");
    TestLabel* music = MakeLabel("Music");
    TestLabel* empty = MakeLabel("");
    LocalizeText* musicLocalizer = music->GetComponent<LocalizeText>();
    EXPECT_EQ(play->text, "Spielen") << "localized when enabled";
    EXPECT_EQ(music->text, "Musik");
    EXPECT_EQ(empty->text, "");

    musicLocalizer->SetEnabled(false);
    int changes = 0;
    Subscriptions listening;
    listening += LocalizationChanged::AddListener(this, [&](const LocalizationChanged&) { ++changes; });
    LocalizationManager::SetLanguage(0);  // English
    listening.Release();
    // One call sends one event, however many labels react to it.
    EXPECT_EQ(changes, 1);
    // The shown text is the key now: "Spielen" is itself a key, and its English text is "Nested".
    EXPECT_EQ(play->text, "Nested");
    EXPECT_EQ(music->text, "Musik") << "a disabled text does not listen";
    EXPECT_EQ(empty->text, "");

    // Enabled again, it looks up what it shows; "Musik" is no key, so it stays.
    musicLocalizer->SetEnabled(true);
    EXPECT_EQ(music->text, "Musik");
    // A label deactivated with its object stops listening too.
    play->GetGameObject().SetActive(false);
    // Puts a real key on the label while it is inactive. "Nested" is no key and would stay
    // unchanged under any language, so it could not show whether the label still listens.
    play->text = "Play";
    LocalizationManager::SetLanguage(2);  // Russian
    EXPECT_EQ(play->text, "Play");
    play->GetGameObject().SetActive(true);
    // Becoming active again localizes the label with the language chosen meanwhile, so a change
    // missed while inactive is caught up.
    EXPECT_EQ(play->text, "Играть");
}

}  // namespace
}  // namespace ck
