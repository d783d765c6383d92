// `crowdkit check-data` on the shipped data and on a broken copy of it.
#include "game/harness/data_check.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/assets.h"
#include "game/core/settings_assets.h"
#include "game/localization/localization_manager.h"
#include "tests/support/data_file_test.h"
#include "tests/support/offscreen_renderer.h"
#include "tests/support/temp_dir.h"

namespace ck {
namespace {

// check-data compiles the shaders on an offscreen GL context: every test here keeps Mesa loaded first, so
// LeakSanitizer does not take what the unloaded driver allocated for leaks.
class DataCheckTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the libraries are loaded before any check
    // makes a context.
    static void SetUpTestSuite() { testing::PrepareOffscreenGl(); }
};

// The check compiles the shaders on a GL context of its own: Mesa's libraries stay loaded after it.
TEST_F(DataCheckTest, ShippedDataIsSound) {
    const auto problems = DataCheck::Problems();
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DataCheckTest, BrokenFilesAreReportedOneLineEach) {
    testing::TempDir dir;
    // Taken before the folder is switched, because DataDir would name the copy afterwards.
    const auto shipped = SettingsAssets::DataDir();
    testing::CopyShippedData(dir.Path());
    // Cut off after the colon, so the parser itself has to refuse the file. The edit to
    // runner.json below leaves valid JSON with a wrong value, which is a different kind of error.
    std::ofstream(dir / "audio.json") << "{\"music\": ";
    {
        std::ifstream in(shipped / "runner.json");
        // The {} is the end-of-stream iterator, so the whole file is read.
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find("\"card\": \"#FFFFFF\"");
        // Replacing at npos would throw. This check also shows when the shipped text no longer has
        // the form the edit expects.
        ASSERT_NE(at, std::string::npos);
        // 17 is the length of the text searched for: 8 characters up to and including the space,
        // then 9 for the quoted colour.
        text.replace(at, 17, "\"card\": \"white\"");
        std::ofstream(dir / "runner.json") << text;
    }
    SettingsAssets::SetDataDir(dir.Path());
    const auto problems = DataCheck::Problems();
    // Restored before the checks, since a fatal one would return and leave the broken copy in use
    // for later tests.
    SettingsAssets::SetDataDir({});

    // Two broken files give two problems, so the first does not hide the second. The order is the
    // check's own: runner.json comes first although audio.json was broken first.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("runner.json: screens.style.card: expected a colour"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("audio.json: not valid JSON"), std::string::npos) << problems[1];
}

// A broken layout is reported with its file and field, and the game does not load: an unknown widget,
// a text without its key, a button bound to nothing, a field the panel has not got, a handler or a
// behaviour of one game in a shared screen.
TEST_F(DataCheckTest, BrokenLayoutsAreReportedWithTheirFileAndField) {
    // A text edit to one layout file: the first occurrence of from becomes to, and an empty to
    // deletes it. The message is a part of the problem that must then be reported.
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
        {"revive.json", "\"bind\": \"declineReviveButton\"", "\"action\": \"backToHome\"",
         "screens/revive.json: panel: expected an element bound to each field of RevivePanel; "
         "\"declineReviveButton\" is bound to nothing"},
        {"revive.json", "\"bind\": \"reviveButton\"", "\"bind\": \"playButton\"",
         "screens/revive.json: children[1].children[3].children[0].bind: expected a field of the panel: one "
         "of"},
        {"home.json", "\"action\": \"openSettings\"", "\"action\": \"moveLeft\"",
         "screens/home.json: children[1].action: expected a handler name: one of backToHome"},
        {"hud.json", "\"text\", \"name\": \"ScoreLabel\", \"key\": \"ScoreFormat\"",
         "\"text\", \"name\": \"ScoreLabel\", \"key\": \"NoSuchKey\"", "NoSuchKey"},
        // A shared screen cannot lean on the box game's bonus bar; the box game's own screens are checked
        // with its bindings.
        {"hud.json", "\"behaviours\": [\"ScoreCounter\"]",
         "\"behaviours\": [\"ScoreCounter\", {\"type\": \"ProgressBarMergePack\", \"fill\": \"Coins\"}]",
         "screens/hud.json: children[0].behaviours[1].type: expected a behaviour: one of"},
        {"box_home.json", "\"bind\": \"playButton\"", "\"bind\": \"reviveButton\"",
         "screens/box_home.json: children[3].bind: expected a field of the panel: one of"},
    };
    const auto shipped = SettingsAssets::DataDir();
    for (const Case& c : cases) {
        // A new copy for each case, so that only one file is broken at a time.
        testing::TempDir dir;
        testing::CopyShippedData(dir.Path());
        // Read from the shipped folder and written to the copy, so the file being read is never
        // the one truncated for writing.
        std::ifstream in(shipped / "screens" / c.file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find(c.from);
        // A layout edited so that from no longer occurs fails here by name, instead of passing
        // through the check undamaged.
        ASSERT_NE(at, std::string::npos) << c.file << ": " << c.from;
        text.replace(at, std::string_view(c.from).size(), c.to);
        std::ofstream(dir / "screens" / c.file) << text;
        SettingsAssets::SetDataDir(dir.Path());
        const auto problems = DataCheck::Problems();
        // Put back before the fatal check below, which would otherwise return with the copy still
        // set.
        SettingsAssets::SetDataDir(shipped);
        ASSERT_FALSE(problems.empty()) << c.file;
        // Any of the problems may match, because one edit can cause several: binding the revive
        // button to another field also leaves its own field without an element.
        bool found = false;
        for (const std::string& p : problems)
            found = found || p.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.file << ": " << problems.front();
    }
}

// ads.json and keys.json as the game reads them; what check-data prints about keys.json names the field
// and never the value (every value here carries "secret-xyz" or 12345678).
TEST_F(DataCheckTest, AdsAndKeysAreCheckedWithoutPrintingAKey) {
    // A change to one member of a valid file, or a whole new text for it, and what the output must
    // contain.
    struct Case {
        const char* file;
        const char* pointer;   // "" replaces the whole text
        nlohmann::json value;  // null removes the member
        const char* message;
    };
    const Case cases[] = {
        {"ads.json", "/simulatedNetwork/fillRate", 2, "ads.json: simulatedNetwork.fillRate: expected"},
        {"ads.json", "/interstitial/minLevelIndex", nullptr,
         "ads.json: interstitial.minLevelIndex: expected"},
        {"ads.json", "/offerAds", "yes", "ads.json: offerAds: expected"},
        {"keys.json", "/MediationSdk", 12345678, "keys.json: MediationSdk: expected"},
        {"keys.json", "/MediationRewarded/androidKey", nullptr,
         "keys.json: MediationRewarded.androidKey: expected"},
        {"keys.json", "/EventAnalyticsEndpoint", "http://secret-xyz.example/events",
         "keys.json: EventAnalyticsEndpoint: expected an https:// address"},
        {"keys.json", "/EventAnalyticsEndpoint", "ftp://127.0.0.1/secret-xyz",
         "keys.json: EventAnalyticsEndpoint: expected an https:// address"},
        {"keys.json", "", "{\"MediationSdk\": \"secret-xyz\" \"oops\"}", "keys.json: "},
    };
    for (const Case& c : cases) {
        // Names the file and the member but leaves out the value.
        SCOPED_TRACE(std::string(c.file) + " " + c.pointer);
        testing::TempDir dir;
        testing::CopyShippedData(dir.Path());
        std::string text;
        // Text that is not valid JSON cannot be built by changing a document, so that case carries
        // it whole as a string.
        if (*c.pointer == 0) {
            text = c.value.get<std::string>();
        } else {
            // Reads the unbroken file, as the override of the previous round has been cleared by
            // now.
            nlohmann::json doc = SettingsAssets::ReadJson(c.file);
            const nlohmann::json::json_pointer at(c.pointer);
            // Erasing goes through the parent: for "/MediationRewarded/androidKey" that is
            // "/MediationRewarded", with "androidKey" as the key.
            if (c.value.is_null())
                doc[at.parent_pointer()].erase(at.back());
            else
                doc[at] = c.value;
            text = doc.dump(2);
        }
        std::ofstream(dir / c.file) << text;
        SettingsAssets::SetDataDir(dir.Path());
        std::ostringstream printed;
        // Run is used here and not Problems, because the promise is about everything that gets
        // printed, along with the exit status.
        const int status = DataCheck::Run(printed);
        SettingsAssets::SetDataDir({});
        EXPECT_EQ(status, 1);
        const std::string out = printed.str();
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        // Here finding nothing is the success, the reverse of the check above. The file and field
        // have to be enough to locate the error.
        EXPECT_EQ(out.find("secret-xyz"), std::string::npos) << out;
        EXPECT_EQ(out.find("12345678"), std::string::npos) << out;
        // The entries a case did not touch must stay out of the output as well.
        EXPECT_EQ(out.find("ck-med-sdk"), std::string::npos) << "a shipped key: " << out;
    }
}

TEST_F(DataCheckTest, ClipNamesThatLeaveTheSoundsFolderAreRefused) {
    // A copy of the assets, and a sound file beside (outside) it that a clip name tries to reach.
    testing::TempDir dir;
    const auto shipped = Assets::Dir();
    std::filesystem::copy(shipped, dir / "assets", std::filesystem::copy_options::recursive);
    // The file really exists where the first name leads: from assets/sounds, two steps up is the
    // temporary folder. The refusal therefore has to come from the path and not from a missing
    // file.
    std::filesystem::copy_file(shipped / "sounds" / "ui_button.wav", dir / "outside.wav");
    {
        std::ifstream in(shipped / "data" / "audio.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // Two ways out of the folder: climbing with "..", and an absolute path, which replaces the
        // folder altogether when std::filesystem joins the two.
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
    // The reported name ends in .wav because the extension is added to the clip name before the
    // path is checked.
    EXPECT_NE(problems[0].find("asset name '../../outside.wav': expected a path that stays inside"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("asset name '/etc/passwd.wav': expected a path inside the assets folder"),
              std::string::npos)
        << problems[1];
}

// Returns with the file closed, so a caller can write to the same path straight away.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Ends each line with a newline, so a searched text without one cannot match across two problems.
// An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + "\n";
    return out;
}

// What a game would run on wrong without a word is found by the check and refuses a start.
TEST_F(DataCheckTest, AssetsTheGameWouldRunOnWrongAreFoundAndRefuseAStart) {
    namespace fs = std::filesystem;
    const fs::path shipped = Assets::Dir();
    // damage breaks a copy of the assets in one way, and found is part of the problem expected for
    // it. refusesStart says whether StartProblems must report it too or must stay empty.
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
             // The header is read first and dropped, so that row is the first real entry.
             // Appending it again keeps the table well formed apart from the repeated key.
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
             // Put before main, at file level. An undeclared name is a compile error in GLSL even
             // though nothing calls the function.
             shader.insert(main, "vec4 broken() { return undeclared_value; }\n");
             std::ofstream(a / "shaders" / "postprocess.glsl") << shader;
         },
         "does not compile", false},
    };
    std::string why;
    // Only asks whether a context can be made here; the renderer itself is dropped at once.
    const bool gl = testing::MakeOffscreenRenderer(16, 16, why) != nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir assets;
        // Only these four folders are copied, so a check that reads another one needs it added
        // here.
        for (const char* folder : {"data", "sounds", "Localization", "shaders"})
            fs::copy(shipped / folder, assets / folder, fs::copy_options::recursive);
        c.damage(assets.Path());
        Assets::SetDir(assets.Path());
        // The manager is reset after the folder changes, so texts loaded earlier do not stand in
        // for the damaged tables. The reset after Problems does the same for StartProblems.
        LocalizationManager::Reset();
        std::string note;
        const auto problems = DataCheck::Problems(&note);
        LocalizationManager::Reset();
        const auto start = DataCheck::StartProblems();
        // Folder and texts go back to the default before anything is checked, so the next case and
        // later tests do not see the damage.
        Assets::SetDir({});
        LocalizationManager::Reset();

        // Without a context the shader cannot be compiled, so the check must say so in its note
        // instead of reporting a problem. The other cases do not depend on this and run either
        // way.
        if (std::string(c.name).find("shader") != std::string::npos && !gl) {
            EXPECT_NE(note.find("no OpenGL context"), std::string::npos) << note;
            continue;
        }
        EXPECT_NE(Joined(problems).find(c.found), std::string::npos) << Joined(problems);
        // The broken shader is the one case found by the full check alone: StartProblems has to
        // stay empty for it.
        if (c.refusesStart)
            EXPECT_NE(Joined(start).find(c.found), std::string::npos) << Joined(start);
        else
            EXPECT_TRUE(start.empty()) << Joined(start);
    }
}

}  // namespace
}  // namespace ck
