// The crowdkit executable's play and shot commands, run as a child process: bad command lines end with
// status 2 and one line, play without a display says what to run instead, shot writes a PNG.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/assets.h"
#include "engine/platform/prefs_store.h"
#include "engine/render/image.h"
#include "tests/support/offscreen_renderer.h"
#include "tests/support/temp_dir.h"

namespace ck {
namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

class CrowdkitTest : public ::testing::Test {
protected:
    static std::filesystem::path Binary() {
        return std::filesystem::path(CK_TOOLS_DIR) / ".." / "app" / "crowdkit";
    }
    // Runs crowdkit with `args` (shell words) under env(1) with `env` (its options and assignments), in
    // the test's own data folder unless `ownDataDir` is false.
    Outcome Crowdkit(const std::string& args, const std::string& env = "",
                     const std::filesystem::path& binary = Binary(), bool ownDataDir = true) {
        // Under LeakSanitizer the child would report what Mesa and D-Bus leave behind once SDL has
        // unloaded them (the tests keep those libraries loaded in their own process; the game's code is
        // checked there, by the in-process picture tests).
        const std::string command = "env " + env + " LP_NUM_THREADS=2 ASAN_OPTIONS=detect_leaks=0 " +
                                    binary.string() + " " + args +
                                    (ownDataDir ? " --data-dir " + (dir / "data").string() : "") + " >" +
                                    (dir / "out").string() + " 2>" + (dir / "err").string();
        Outcome run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Read(dir / "out");
        run.err = Read(dir / "err");
        return run;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int Lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    testing::TempDir dir;
};

TEST_F(CrowdkitTest, BadCommandLinesEndWithStatusTwoAndOneLine) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"play --size 540", "--size: expected WIDTHxHEIGHT in pixels"},
        {"play --size 0x960",
         "--size: expected WIDTHxHEIGHT in pixels, each 16 to 8192 (e.g. 540x960), got '0x960'"},
        {"play --size 540x960x2", "got '540x960x2'"},
        {"play --size wide", "got 'wide'"},
        {"play --seed soon", "--seed"},
        {"play --fullscreen", "--fullscreen"},
        {"shot --frames 5", "--out is required"},
        {"shot --out x.png --frames 0", "--frames"},
        {"shot --out x.png --game boxpack", "--game"},
        {"shot --out x.png --size 1080", "--size: expected WIDTHxHEIGHT"},
        {"shot --out x.png --screen lobby", "--screen"},
        {"sim --lang Klingon", "--lang: 'Klingon' is not a language name"},
        {"sim --safe-area 10,20,30", "--safe-area: safe-area insets take 1, 2 or 4 values"},
        {"sim --safe-area -5", "--safe-area:"},
        // Numbers too large for their type are refused, not wrapped (this one once read as 540x960).
        {"shot --out x.png --size 4294967836x960", "got '4294967836x960'"},
        {"play --size 540x-960", "got '540x-960'"},
        {"play --size +540x960", "got '+540x960'"},
        {"sim --seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {"sim --seed 18446744073709551616", "got '18446744073709551616'"},
        {"shot --out x.png --seed 0x10", "got '0x10'"},
        {"sim --seed ' 5'", "got ' 5'"},
        {"sim --assets /nonexistent/assets", "--assets: '/nonexistent/assets' is not a folder"},
    };
    for (const Case& c : cases) {
        const Outcome run = Crowdkit(c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(Lines(run.err), 1) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
        EXPECT_EQ(run.err.rfind("crowdkit: ", 0), 0u) << run.err;
    }
}

TEST_F(CrowdkitTest, PlayWithoutADisplaySaysWhatToRunInstead) {
    const Outcome run = Crowdkit("play", "-u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("crowdkit shot --game runner"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("crowdkit sim --game runner"), std::string::npos) << run.err;

    // A display named, but SDL left with its offscreen driver: no window either.
    const Outcome offscreen = Crowdkit("play", "DISPLAY=:0 SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(offscreen.status, 1);
    EXPECT_EQ(Lines(offscreen.err), 1) << offscreen.err;
    EXPECT_TRUE(offscreen.err.find("'offscreen' video driver") != std::string::npos ||
                offscreen.err.find("cannot open the game window") != std::string::npos)
        << offscreen.err;
}

TEST_F(CrowdkitTest, ShotWritesAPng) {
    {
        std::string why;
        if (!testing::MakeOffscreenRenderer(16, 16, why)) GTEST_SKIP() << "no OpenGL context: " << why;
    }
    const std::string png = (dir / "runner.png").string();
    const Outcome run = Crowdkit("shot --game runner --frames 12 --size 36x64 --out " + png);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("wrote " + png + " (36x64) after 12 frames"), std::string::npos) << run.out;
    const ImageLoadResult loaded = Image::Load(png);
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.image.width, 36);
    EXPECT_EQ(loaded.image.height, 64);

    // Nothing to write to, or no room for the picture: one line naming the failure, status 1, and no
    // claim that anything was written.
    struct Case {
        std::string out;
        const char* message;
    };
    const Case failures[] = {
        {(dir / "missing" / "x.png").string(), "missing/x.png: No such file or directory"},
        {"/dev/full", "cannot write /dev/full: No space left on device"},
    };
    for (const Case& c : failures) {
        const Outcome bad = Crowdkit("shot --frames 2 --size 36x64 --out " + c.out);
        EXPECT_EQ(bad.status, 1) << c.out;
        EXPECT_EQ(Lines(bad.err), 1) << bad.err;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
        EXPECT_EQ(bad.out.find("wrote"), std::string::npos) << bad.out;
    }
}

TEST_F(CrowdkitTest, SeedsAreReadInDecimal) {
    const Outcome run = Crowdkit("sim --frames 1 --seed 010");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("seed 10\n"), std::string::npos) << run.out;
    const Outcome largest = Crowdkit("sim --frames 1 --seed 18446744073709551615");
    ASSERT_EQ(largest.status, 0) << largest.err;
    EXPECT_NE(largest.out.find("seed 18446744073709551615\n"), std::string::npos) << largest.out;
}

TEST_F(CrowdkitTest, ACopiedExecutableFindsTheAssetsInstalledBesideIt) {
    // prefix/bin/crowdkit with prefix/share/crowdkit/assets, as the package lays them out; the copy's
    // runner.json is broken, so the message shows which folder was read.
    const std::filesystem::path prefix = dir / "prefix";
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "crowdkit");
    std::filesystem::copy_file(Binary(), prefix / "bin" / "crowdkit");
    const std::filesystem::path assets = prefix / "share" / "crowdkit" / "assets";
    std::filesystem::copy(Assets::Dir(), assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "data" / "runner.json") << "{";

    const Outcome installed = Crowdkit("sim --game runner --levels 1", "", prefix / "bin" / "crowdkit");
    EXPECT_EQ(installed.status, 1);
    EXPECT_NE(installed.err.find((assets / "data" / "runner.json").string() + ": not valid JSON"),
              std::string::npos)
        << installed.err;

    // --assets names the folder whatever is installed.
    const Outcome named = Crowdkit("sim --game runner --levels 1 --assets " + Assets::Dir().string(), "",
                                   prefix / "bin" / "crowdkit");
    EXPECT_EQ(named.status, 0) << named.err;
}

TEST_F(CrowdkitTest, EachGameKeepsItsProgressInAFolderOfItsOwn) {
    // Without --data-dir the box game's store is in box/ of the user's data folder, so its levels never
    // move the runner's (both games count levels in the same stored index).
    const std::filesystem::path home = dir / "xdg";
    const std::string env = "XDG_DATA_HOME=" + home.string();
    const Outcome box = Crowdkit("sim --game box --levels 1", env, Binary(), false);
    ASSERT_EQ(box.status, 0) << box.err;
    EXPECT_TRUE(std::filesystem::exists(home / "crowdkit" / "box" / PrefsStore::FileName));
    EXPECT_FALSE(std::filesystem::exists(home / "crowdkit" / PrefsStore::FileName));

    const Outcome runner = Crowdkit("sim --game runner --levels 1", env, Binary(), false);
    ASSERT_EQ(runner.status, 0) << runner.err;
    EXPECT_NE(runner.out.find("from level 1"), std::string::npos) << runner.out;
    EXPECT_TRUE(std::filesystem::exists(home / "crowdkit" / PrefsStore::FileName));
}

}  // namespace
}  // namespace ck
