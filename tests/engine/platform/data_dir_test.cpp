// The data folder follows the XDG rules.
#include "engine/platform/data_dir.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/env_override.h"

namespace ck {
namespace {

using testing::EnvOverride;

// An absolute XDG_DATA_HOME wins over HOME; when it is unset, empty or relative, the result is
// .local/share below HOME.
TEST(DataDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/crowdkit"},
        {nullptr, "/home/p", "/home/p/.local/share/crowdkit"},
        {"", "/home/p", "/home/p/.local/share/crowdkit"},
        // The rules call a relative XDG_DATA_HOME invalid: it is ignored.
        {"relative/dir", "/home/p", "/home/p/.local/share/crowdkit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // Both overrides live for one pass of the loop, so they must be made before DefaultDataDir
        // is called, and each row starts with its own pair.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected));
    }
}

// The account's real home folder differs between machines, so only the last component and the path
// being absolute are checked.
TEST(DataDir, WithoutHomeUsesTheAccountsHomeFolder) {
    EnvOverride xdg("XDG_DATA_HOME", nullptr);
    EnvOverride home("HOME", nullptr);
    auto dir = DefaultDataDir();
    EXPECT_EQ(dir.filename(), "crowdkit");
    EXPECT_TRUE(dir.is_absolute()) << dir;
}

}  // namespace
}  // namespace ck
