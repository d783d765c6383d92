// Opening the studio's web pages and the application's store page through the desktop's opener.
//
// Only a fixed set of addresses can be opened: the privacy-policy and terms-of-service pages under the
// build's WebsiteBaseUrl, and the store page of this application (StorePageUrl()). A request for
// anything else is refused and logged, so no text from outside
// (a stored document, a localized string, a command line) can choose what is opened. An accepted
// address is handed to the desktop's opener as one element of an argument vector through posix_spawn,
// never through a shell, so it is never re-parsed as a command or as options.
//
// What opens an accepted address is a service (engine/platform/services.h): Services::Get<UrlOpener>()
// is a DesktopUrlOpener until a phone's opener is installed. A desktop may have no opener, or no handler
// for an address (a desktop rarely knows the store's market:// scheme): the address is then logged once,
// as a warning, and the game goes on. Opening never throws.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

namespace url_detail {
// A base address is a secure web address without a path: "https://" then host characters (letters,
// digits, '.', '-', and a ':' for a port), not ending in '/'.
constexpr bool IsValidBaseUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) return false;
    for (char c : url.substr(scheme.size())) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == ':';
        if (!ok) return false;
    }
    return url.back() != '.' && url.back() != ':';
}
}  // namespace url_detail

// The studio's web site, set at configure time (-DCK_WEBSITE_BASE_URL=https://...).
inline constexpr std::string_view WebsiteBaseUrl = CK_WEBSITE_BASE_URL;
static_assert(url_detail::IsValidBaseUrl(WebsiteBaseUrl),
              "CK_WEBSITE_BASE_URL must be https:// followed by a host, with no path and no trailing slash");

// The paths of the fixed pages under WebsiteBaseUrl.
inline constexpr std::string_view PrivacyPolicyPath = "/privacy/";
inline constexpr std::string_view TermsOfServicePath = "/terms-of-service/";
// The store page of an application is this followed by its identifier.
inline constexpr std::string_view StorePagePrefix = "market://details?id=";

// The store page of this application: StorePagePrefix followed by ApplicationIdentifier().
std::string StorePageUrl();

// The desktop's opener, started by absolute path so the search path cannot swap it.
inline constexpr std::string_view UrlOpenerProgram = "/usr/bin/xdg-open";

// Every address OpenURL accepts.
std::span<const std::string> FixedUrls();

// The argument vector that opens `url`: {"xdg-open", url}. Empty when `url` is not exactly one of
// FixedUrls().
std::optional<std::vector<std::string>> UrlOpenerArguments(std::string_view url);

// Hands an address that OpenURL accepted to whatever shows web and store pages on this device.
class UrlOpener {
public:
    // A DesktopUrlOpener.
    static std::shared_ptr<UrlOpener> MakeLocal();
    virtual ~UrlOpener() = default;
    // Whether the page was handed on; it does not wait for the browser. May throw: OpenURL contains it.
    virtual bool Open(const std::string& url) = 0;
};

// Starts a program with an argument vector (argv[0] first); false when it could not be started.
using UrlLauncher = std::function<bool(const std::string& program, const std::vector<std::string>& argv)>;

// Starts UrlOpenerProgram with UrlOpenerArguments(url). The default launcher spawns it and reaps it in
// the background, naming the address in one warning when the opener reports that it could not open it;
// tests pass a launcher that records instead.
class DesktopUrlOpener : public UrlOpener {
public:
    DesktopUrlOpener();
    explicit DesktopUrlOpener(UrlLauncher launcher);
    bool Open(const std::string& url) override;

private:
    UrlLauncher launcher;
};

// Opens one of FixedUrls() with the current UrlOpener; refuses (logs, returns false) any other address.
// Returns whether the page was handed on; when it was not, one warning names the address.
bool OpenURL(std::string_view url);

}  // namespace ck
