// `crowdkit check-data` on the shipped data and on a broken copy of it.
#include "game/harness/data_check.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/core/settings_assets.h"
#include "tests/support/data_file_test.h"
#include "tests/support/temp_dir.h"

namespace ck {
namespace {

TEST(DataCheckTest, ShippedDataIsSound) {
    const auto problems = DataCheck::Problems();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(DataCheckTest, BrokenFilesAreReportedOneLineEach) {
    testing::TempDir dir;
    const auto shipped = SettingsAssets::DataDir();
    testing::CopyShippedData(dir.Path());
    std::ofstream(dir / "audio.json") << "{\"music\": ";
    {
        std::ifstream in(shipped / "runner.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find("\"card\": \"#FFFFFF\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 17, "\"card\": \"white\"");
        std::ofstream(dir / "runner.json") << text;
    }
    SettingsAssets::SetDataDir(dir.Path());
    const auto problems = DataCheck::Problems();
    SettingsAssets::SetDataDir(shipped);

    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("runner.json: screens.style.card: expected a colour"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("audio.json: not valid JSON"), std::string::npos) << problems[1];
}

// A broken layout is reported with its file and field, and the game does not load: an unknown widget,
// a text without its key, a button bound to nothing, a field the panel has not got, a handler of
// another game in a shared screen.
TEST(DataCheckTest, BrokenLayoutsAreReportedWithTheirFileAndField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"settings.json", "\"type\": \"switch\", \"name\": \"SoundRow\"",
         "\"type\": \"toggle\", \"name\": \"SoundRow\"",
         "screens/settings.json: children[1].children[1].type: expected a widget type: one of group, image"},
        {"policy.json", "\"key\": \"PolicyTitle\", ", "",
         "screens/policy.json: children[1].children[0].key: expected a value (the member is missing)"},
        {"rate.json", ", \"bind\": \"rateDeclineButton\"", "",
         "screens/rate.json: children[1].children[13]: expected a button bound to something (an action or a "
         "bind); "
         "\"RateLater\" is bound to nothing"},
        {"revive.json", "\"bind\": \"reviveButton\"", "\"bind\": \"playButton\"",
         "screens/revive.json: children[1].children[3].children[0].bind: expected a field of the panel: one "
         "of"},
        {"home.json", "\"action\": \"openSettings\"", "\"action\": \"moveLeft\"",
         "screens/home.json: children[1].action: expected a handler name: one of backToHome"},
        {"hud.json", "\"text\", \"name\": \"ScoreLabel\", \"key\": \"ScoreFormat\"",
         "\"text\", \"name\": \"ScoreLabel\", \"key\": \"NoSuchKey\"", "NoSuchKey"},
    };
    const auto shipped = SettingsAssets::DataDir();
    for (const Case& c : cases) {
        testing::TempDir dir;
        testing::CopyShippedData(dir.Path());
        std::ifstream in(shipped / "screens" / c.file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.file << ": " << c.from;
        text.replace(at, std::string_view(c.from).size(), c.to);
        std::ofstream(dir / "screens" / c.file) << text;
        SettingsAssets::SetDataDir(dir.Path());
        const auto problems = DataCheck::Problems();
        SettingsAssets::SetDataDir(shipped);
        ASSERT_FALSE(problems.empty()) << c.file;
        bool found = false;
        for (const std::string& p : problems)
            found = found || p.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.file << ": " << problems.front();
    }
}

}  // namespace
}  // namespace ck
