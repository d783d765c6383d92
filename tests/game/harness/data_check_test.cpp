// `crowdkit check-data` on the shipped data and on a broken copy of it.
#include "game/harness/data_check.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/platform/text_resources.h"
#include "game/core/settings_assets.h"
#include "game/localization/localization_manager.h"
#include "tests/support/offscreen_renderer.h"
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

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + "\n";
    return out;
}

// What a game would run on wrong without a word is found by the check and refuses a start.
TEST(DataCheckTest, AssetsTheGameWouldRunOnWrongAreFoundAndRefuseAStart) {
    namespace fs = std::filesystem;
    const fs::path shipped = TextResources::AssetsDir();
    struct Case {
        const char* name;
        std::function<void(const fs::path& assets)> damage;
        const char* found;
        bool refusesStart;
    } cases[] = {
        {"a named sound missing",
         [](const fs::path& a) { fs::remove(a / "sounds" / "currency_changed.wav"); },
         "sounds/currency_changed.wav: the clip 'currency_changed' named in the data", true},
        {"a named sound cut short",
         [](const fs::path& a) { fs::resize_file(a / "sounds" / "currency_changed.wav", 30); },
         "sounds/currency_changed.wav: the clip 'currency_changed' named in the data", true},
        {"a key twice in a table",
         [](const fs::path& a) {
             std::ifstream in(a / "Localization" / "screens.tsv");
             std::string header, row;
             std::getline(in, header);
             std::getline(in, row);
             std::ofstream(a / "Localization" / "screens.tsv", std::ios::app) << row << "\n";
         },
         "occurs twice", true},
        {"a stray file among the tables",
         [](const fs::path& a) {
             std::ofstream(a / "Localization" / "notes.txt") << "remember the German texts\n";
         },
         "Localization/notes.txt", true},
        {"a shader that does not compile",
         [](const fs::path& a) {
             std::string shader = ReadText(a / "shaders" / "postprocess.glsl");
             const auto main = shader.rfind("void main()");
             shader.insert(main, "vec4 broken() { return undeclared_value; }\n");
             std::ofstream(a / "shaders" / "postprocess.glsl") << shader;
         },
         "does not compile", false},
    };
    std::string why;
    const bool gl = testing::MakeOffscreenRenderer(16, 16, why) != nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir assets;
        for (const char* folder : {"sounds", "Localization", "shaders"})
            fs::copy(shipped / folder, assets / folder, fs::copy_options::recursive);
        c.damage(assets.Path());
        TextResources::SetAssetsDir(assets.Path());
        LocalizationManager::Reset();
        std::string note;
        const auto problems = DataCheck::Problems(&note);
        LocalizationManager::Reset();
        const auto start = DataCheck::StartProblems();
        TextResources::SetAssetsDir({});
        LocalizationManager::Reset();

        if (std::string(c.name).find("shader") != std::string::npos && !gl) {
            EXPECT_NE(note.find("no OpenGL context"), std::string::npos) << note;
            continue;
        }
        EXPECT_NE(Joined(problems).find(c.found), std::string::npos) << Joined(problems);
        if (c.refusesStart)
            EXPECT_NE(Joined(start).find(c.found), std::string::npos) << Joined(start);
        else
            EXPECT_TRUE(start.empty()) << Joined(start);
    }
}

}  // namespace
}  // namespace ck
