// Asset names stay inside the assets folder; the folder is found from where the executable is.
#include "engine/platform/assets.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace ck {
namespace {

// One table drives Assets::Resolve both ways. A row with a path must come back exactly as that
// path; a row with nullptr must throw std::invalid_argument, and any other exception passes the
// handler and fails the test.
TEST(AssetsTest, NamesResolveInsideTheFolderOrAreRefused) {
    const std::filesystem::path folder = "/opt/game/assets";
    struct Case {
        // A string_view keeps its length, so the row with a NUL inside reaches Resolve with all 13
        // characters; as a plain C string it would end at "coin" and look like a good name.
        std::string_view name;
        const char* resolved;  // nullptr: refused
        const char* why;
    };
    using namespace std::string_view_literals;
    // Accepted names are joined as written: "./" stays in the expected path, and dots within a
    // file name are no step to the parent. "data/.." is refused although it would only lead back
    // to the folder itself.
    const Case cases[] = {
        {"data/runner.json", "/opt/game/assets/data/runner.json", ""},
        {"sounds/coin.wav", "/opt/game/assets/sounds/coin.wav", ""},
        {"./data/..hidden..json", "/opt/game/assets/./data/..hidden..json", ""},
        {"", nullptr, "expected a file name"},
        {"..", nullptr, "stays inside the assets folder"},
        {"sounds/../../../../etc/passwd", nullptr, "stays inside the assets folder"},
        {"data/..", nullptr, "stays inside the assets folder"},
        {"/etc/passwd", nullptr, "not an absolute one"},
        {"//etc/passwd", nullptr, "not an absolute one"},
        {"coin\0/../../x"sv, nullptr, "without NUL characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        if (c.resolved) {
            EXPECT_EQ(Assets::Resolve(folder, c.name), std::filesystem::path(c.resolved));
            continue;
        }
        try {
            (void)Assets::Resolve(folder, c.name);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so this checks a
            // prefix.
            EXPECT_EQ(message.rfind("asset name '", 0), 0u) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
        }
    }
}

TEST(AssetsTest, TheFolderIsLookedForBesideTheExecutableFirst) {
    const auto candidates = Assets::Candidates();
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].filename(), "assets");
    // With a first candidate of /opt/game/bin/assets, the second must lie in
    // /opt/game/share/crowdkit.
    EXPECT_EQ(candidates[1].parent_path(), candidates[0].parent_path().parent_path() / "share" / "crowdkit");
    // The tests run from the build tree: the source tree's folder is the one found.
    EXPECT_TRUE(std::filesystem::is_regular_file(candidates[2] / "data" / "runner.json"));
    EXPECT_TRUE(Assets::Found());
    EXPECT_EQ(Assets::Dir(), candidates[2]);

    Assets::SetDir("/somewhere/else");
    EXPECT_EQ(Assets::Path("data/a.json"), std::filesystem::path("/somewhere/else/data/a.json"));
    // An empty path removes the override and the search result counts again. SetDir is static, so
    // without this the made-up folder would stay set for later tests in the process.
    Assets::SetDir({});
    EXPECT_EQ(Assets::Dir(), candidates[2]);
}

}  // namespace
}  // namespace ck
