// The URL opener: the argument vector of each fixed page, refusal of every other address, the launcher
// it hands accepted ones to, a failed start logged once with its address, and the check on the
// configured base address.
#include "engine/platform/url_opener.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/services.h"

namespace ck {
namespace {

// One call of the launcher, kept so that a test can check what would have been started.
struct Launch {
    std::string program;
    std::vector<std::string> argv;
};

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real opener is installed with a launcher that only records its arguments and reports
        // success, so no browser starts. Set hands back the service it replaces, which TearDown
        // puts back.
        previous = Services::Set<UrlOpener>(std::make_shared<DesktopUrlOpener>(
            [this](const std::string& program, const std::vector<std::string>& argv) {
                launches.push_back({program, argv});
                return true;
            }));
    }
    void TearDown() override { Services::Set<UrlOpener>(previous); }

    std::shared_ptr<UrlOpener> previous;
    std::vector<Launch> launches;
};

const std::string kBase(WebsiteBaseUrl);
// Built from the application's own identifier, so the expected store page follows a change of
// identifier.
const std::string kStore = "market://details?id=" + std::string(ApplicationIdentifier());

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes after the whole match, so overlapping matches are not counted: "aa"
    // occurs once in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST_F(UrlOpenerTest, EachFixedPageOpensAsOneArgumentOfTheDesktopOpener) {
    EXPECT_EQ(StorePageUrl(), kStore);
    const std::vector<std::string> pages = {kBase + "/privacy/", kBase + "/terms-of-service/", kStore};
    // Compares order as well as content, so a page added to the fixed list fails here until it is
    // added to this test too.
    ASSERT_EQ(std::vector<std::string>(FixedUrls().begin(), FixedUrls().end()), pages);
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        auto argv = UrlOpenerArguments(page);
        // Fatal on purpose, because the result is dereferenced on the next line.
        ASSERT_TRUE(argv);
        EXPECT_EQ(*argv, (std::vector<std::string>{"xdg-open", page}));
        // Earlier pages left their launches in the list; clearing it makes the count of one apply
        // to this page alone.
        launches.clear();
        EXPECT_TRUE(OpenURL(page));
        ASSERT_EQ(launches.size(), 1u);
        // The program is an absolute path, so it is not looked up through PATH, while argv[0]
        // stays the bare name.
        EXPECT_EQ(launches[0].program, "/usr/bin/xdg-open");
        EXPECT_EQ(launches[0].argv, *argv);
    }
}

TEST_F(UrlOpenerTest, AnyOtherAddressIsRefusedAndNothingStarts) {
    // Most entries differ from an accepted page by a small detail, so a prefix, trimmed or
    // case-insensitive comparison would let some through. The insert call puts a NUL right after
    // the base address; std::string carries it along, whereas a comparison of C strings would stop
    // there.
    const std::string refused[] = {
        "",
        kBase,
        kBase + "/",
        kBase + "/privacy",             // no trailing slash
        kBase + "/privacy/?next=evil",  // anything appended
        kBase + "/privacy/ --help",
        kBase + "/privacy/\n",
        kBase + "/terms-of-service/../../etc",
        std::string(kBase + "/privacy/").insert(kBase.size(), 1, '\0'),
        " " + kBase + "/privacy/",
        "--help",
        "file:///etc/passwd",
        "https://example.org/privacy/",
        "market://details?id=",
        "market://details?id=com.other.app",
        kStore + "&referrer=x",
        kStore + " --help",
        "MARKET://details?id=" + std::string(ApplicationIdentifier()),
        "$(touch /tmp/x)",
        "; rm -rf ~",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // Both ways in are checked: the function that builds the arguments and the one that would
        // start the opener.
        EXPECT_FALSE(UrlOpenerArguments(url));
        EXPECT_FALSE(OpenURL(url));
    }
    // Nothing clears the list during the loop, so one check at the end covers every refused
    // address.
    EXPECT_TRUE(launches.empty());
}

// No opener on this desktop (or one that throws): false, one warning naming the address, no exception.
TEST_F(UrlOpenerTest, LauncherFailureIsReportedOnceWithTheAddress) {
    // The second lambda needs its explicit bool: a body that only throws would deduce void, which
    // does not convert to a launcher returning bool.
    const UrlLauncher failing[] = {
        [](const std::string&, const std::vector<std::string>&) { return false; },
        [](const std::string&, const std::vector<std::string>&) -> bool { throw std::runtime_error("no"); },
    };
    CaptureLogs(true);
    for (const UrlLauncher& launcher : failing) {
        // Replaces the recording opener from SetUp. TearDown still restores the right service,
        // because `previous` was saved before either was installed.
        Services::Set<UrlOpener>(std::make_shared<DesktopUrlOpener>(launcher));
        for (const std::string& page : {kBase + "/privacy/", kStore}) {
            SCOPED_TRACE(page);
            // Cleared for each page so that the counts below belong to a single OpenURL call.
            ClearCapturedLogs();
            EXPECT_FALSE(OpenURL(page));
            const std::string logs = CapturedLogs();
            // Exactly one occurrence proves both that the address is named and that the failure is
            // not logged again by another layer.
            EXPECT_EQ(Occurrences(logs, page), 1u) << logs;
            EXPECT_EQ(Occurrences(logs, "warn"), 1u) << logs;
        }
    }
    CaptureLogs(false);
}

TEST(WebsiteBaseUrl, OnlyASecureHostWithoutPathOrTrailingSlashIsValid) {
    struct Case {
        const char* url;
        bool valid;
    };
    // A port is accepted, but anything after the host is not, not even a single slash. The pages
    // are formed by appending "/privacy/" and the like, so a trailing slash in the base would be
    // doubled.
    const Case cases[] = {
        {"https://studio.example", true},       {"https://www.studio-games.example:8443", true},
        {"http://studio.example", false},       {"https://studio.example/", false},
        {"https://studio.example/path", false}, {"https://", false},
        {"https://studio.example?x=1", false},  {"https://stu dio.example", false},
        {"https://studio.example\"", false},    {"studio.example", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(url_detail::IsValidBaseUrl(c.url), c.valid) << c.url;
    // The configured address has to pass the same check as the samples.
    EXPECT_TRUE(url_detail::IsValidBaseUrl(WebsiteBaseUrl));
}

TEST(Application, VersionIsTheBuildsAndIdentifierIsReverseDomain) {
    EXPECT_EQ(ApplicationVersion(), CK_VERSION);
    EXPECT_FALSE(ApplicationVersion().empty());
    const std::string_view id = ApplicationIdentifier();
    EXPECT_NE(id.find('.'), std::string_view::npos);
    // Searching for the first character outside the set finds none only if the identifier consists
    // of lowercase letters, digits, dots and underscores.
    EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789._"), std::string_view::npos) << id;
}

}  // namespace
}  // namespace ck
