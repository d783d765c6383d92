// Opening the studio's web pages and the application's store page through the desktop's opener.
//
// Only a fixed set of addresses can be opened: the privacy-policy and terms-of-service pages under the
// build's WebsiteBaseUrl, and the store page of this application (StorePageUrl()). A request for
// anything else is refused and logged, so no text from outside
// (a stored document, a localized string, a command line) can choose what is opened. An accepted
// address is handed to the desktop's opener as one element of an argument vector through posix_spawn,
// never through a shell, so it is never re-parsed as a command or as options.
//
// A desktop may have no opener, or no handler for an address (a desktop rarely knows the store's
// market:// scheme): the address is then logged once, as a warning, and the game goes on. Opening never
// throws.
#pragma once

#include <functional>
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

// Starts a program with an argument vector (argv[0] first); false when it could not be started.
using UrlLauncher = std::function<bool(const std::string& program, const std::vector<std::string>& argv)>;

// Opens one of FixedUrls() with the current launcher; refuses (logs, returns false) any other address.
// Returns whether the opener was started; it does not wait for the browser. When the opener cannot be
// started, one warning names the address. The default launcher also reaps the opener in the background
// and names the address in one warning when the opener reports that it could not open it.
bool OpenURL(std::string_view url);

// Replaces the launcher and returns the previous one; an empty function restores the default, which
// spawns the program and reaps it in the background. Tests and headless runs record instead.
UrlLauncher SetUrlLauncher(UrlLauncher launcher);

}  // namespace ck
