// `crowdkit check-data` on the shipped data and on a broken copy of it.
#include "game/harness/data_check.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/assets.h"
#include "game/core/settings_assets.h"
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
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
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

TEST(DataCheckTest, ClipNamesThatLeaveTheSoundsFolderAreRefused) {
    // A copy of the assets, and a sound file beside (outside) it that a clip name tries to reach.
    testing::TempDir dir;
    const auto shipped = Assets::Dir();
    std::filesystem::copy(shipped, dir / "assets", std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(shipped / "sounds" / "ui_button.wav", dir / "outside.wav");
    {
        std::ifstream in(shipped / "data" / "audio.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const auto& [clip, name] : {std::pair{"\"music_loop\"", "\"../../outside\""},
                                         std::pair{"\"ambient_bed\"", "\"/etc/passwd\""}}) {
            const auto at = text.find(clip);
            ASSERT_NE(at, std::string::npos) << clip;
            text.replace(at, std::string_view(clip).size(), name);
        }
        std::ofstream(dir / "assets" / "data" / "audio.json") << text;
    }
    Assets::SetDir(dir / "assets");
    const auto problems = DataCheck::Problems();
    Assets::SetDir({});

    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("asset name '../../outside.wav': expected a path that stays inside"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("asset name '/etc/passwd.wav': expected a path inside the assets folder"),
              std::string::npos)
        << problems[1];
}

}  // namespace
}  // namespace ck
