// Text resources by folder: names, order, what is skipped, and folders that are refused.
#include "engine/platform/text_resources.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/assets.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

// Parent folders are made first because ofstream creates only the file itself. Binary mode keeps
// the bytes as given, so "bee\r\n" can be expected back with its line ending.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class TextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::SetDir(assets.Path()); }
    // The assets folder is set through a static call and outlives the fixture, so it is reset here
    // before the temporary folder goes away.
    void TearDown() override { Assets::SetDir({}); }
    testing::TempDir assets;
};

TEST_F(TextResourcesTest, ReadsEveryFileBelowTheFolderByName) {
    Write(assets / "Tables/b.tsv", "bee\r\n");
    Write(assets / "Tables/a.tsv", "ay");
    Write(assets / "Tables/sub/c.txt", "sea");
    Write(assets / "Tables/a.txt", "other a");
    Write(assets / "Tables/.hidden.tsv", "editor leftover");
    Write(assets / "Tables/.cache/d.tsv", "inside a hidden folder");
    Write(assets / "Other/e.tsv", "another folder");
    Write(assets / "outside.tsv", "linked to");
    // Both link targets lie inside the assets folder, so only their being links can keep them out
    // of the result.
    std::filesystem::create_symlink(assets / "outside.tsv", assets / "Tables/link.tsv");
    std::filesystem::create_directory_symlink(assets / "Other", assets / "Tables/linked_folder");

    std::vector<std::pair<std::string, std::string>> read;
    for (const auto& r : TextResources::LoadAll("Tables"))
        read.emplace_back(r.name, r.text);
    // Names drop the extension, so a.tsv and a.txt both become "a"; neither replaces the other,
    // and the .tsv comes first.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "ay"}, {"a", "other a"}, {"b", "bee\r\n"}, {"sub/c", "sea"}};
    EXPECT_EQ(read, expected);
}

TEST_F(TextResourcesTest, AMissingFolderIsEmpty) {
    EXPECT_TRUE(TextResources::LoadAll("Nothing").empty());
}

TEST_F(TextResourcesTest, FoldersOutsideTheAssetsAreRefused) {
    // "Tables/../.." goes down one folder and up two, ending above the assets although it starts
    // with a valid name.
    for (const char* folder : {"", "..", "Tables/../..", "/etc"}) {
        SCOPED_TRACE(folder);
        EXPECT_THROW(TextResources::LoadAll(folder), std::invalid_argument);
    }
}

}  // namespace
}  // namespace ck
