// `crowdkit check-data` on the shipped data and on a broken copy of it.
#include "game/harness/data_check.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ck
