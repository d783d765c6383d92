// The fixed addresses, their argument vectors, and the spawn of the desktop's opener.
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <exception>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/services.h"

extern char** environ;

namespace ck {
namespace {

bool SpawnDetached(const std::string& program, const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        // OpenURL names the address; this only adds the reason.
        Log("platform")->debug("posix_spawn of {} failed (error {})", program, error);
        return false;
    }
    // The opener hands the page to the browser and exits; reap it so it does not linger. A non-zero
    // exit is how it says that nothing could open the address (no handler for its scheme). The logger
    // is taken here: the registry is not for other threads, the logger's sink is.
    auto log = Log("platform");
    const std::string url = argv.size() > 1 ? argv[1] : std::string();
    try {
        std::thread([pid, log, program, url] {
            int status = 0;
            if (waitpid(pid, &status, 0) != pid) return;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                log->warn("{} could not open {} (status {}); going on without it", program, url, status);
        }).detach();
    } catch (const std::exception& e) {
        // Started all the same; the opener is left for the system to reap when the game exits.
        log->debug("could not start the thread that reaps {}: {}", program, e.what());
    }
    return true;
}

}  // namespace

std::string StorePageUrl() {
    return std::string(StorePagePrefix) + std::string(ApplicationIdentifier());
}

std::span<const std::string> FixedUrls() {
    static const std::array<std::string, 3> urls = {
        std::string(WebsiteBaseUrl) + std::string(PrivacyPolicyPath),
        std::string(WebsiteBaseUrl) + std::string(TermsOfServicePath),
        StorePageUrl(),
    };
    return urls;
}

std::optional<std::vector<std::string>> UrlOpenerArguments(std::string_view url) {
    for (const std::string& fixed : FixedUrls())
        if (url == fixed) return std::vector<std::string>{"xdg-open", fixed};
    return std::nullopt;
}

std::shared_ptr<UrlOpener> UrlOpener::MakeLocal() {
    return std::make_shared<DesktopUrlOpener>();
}

DesktopUrlOpener::DesktopUrlOpener() : launcher(&SpawnDetached) {}

DesktopUrlOpener::DesktopUrlOpener(UrlLauncher l) : launcher(std::move(l)) {}

bool DesktopUrlOpener::Open(const std::string& url) {
    auto argv = UrlOpenerArguments(url);
    if (!argv) return false;
    const std::string program(UrlOpenerProgram);
    if (launcher(program, *argv)) return true;
    Log("platform")->debug("{} did not start", program);
    return false;
}

bool OpenURL(std::string_view url) {
    const auto fixed = std::find(FixedUrls().begin(), FixedUrls().end(), url);
    if (fixed == FixedUrls().end()) {
        // Not echoed: the refused text may be anything.
        Log("platform")->warn("refused to open an address that is not one of the fixed pages");
        return false;
    }
    bool opened = false;
    try {
        opened = Services::Get<UrlOpener>().Open(*fixed);
    } catch (const std::exception& e) {
        Log("platform")->debug("the URL opener threw: {}", e.what());
    } catch (...) {
        Log("platform")->debug("the URL opener threw something that is not an exception");
    }
    // The address is one of the fixed ones, so it can be shown as it is.
    if (!opened) Log("platform")->warn("could not open {}; going on without it", *fixed);
    return opened;
}

}  // namespace ck
