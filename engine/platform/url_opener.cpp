// The fixed addresses, their argument vectors, and the spawn of the desktop's opener.
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <exception>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/application.h"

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

UrlLauncher& CurrentLauncher() {
    static UrlLauncher launcher;
    return launcher;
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

bool OpenURL(std::string_view url) {
    auto argv = UrlOpenerArguments(url);
    if (!argv) {
        // Not echoed: the refused text may be anything.
        Log("platform")->warn("refused to open an address that is not one of the fixed pages");
        return false;
    }
    const UrlLauncher& launcher = CurrentLauncher();
    const std::string program(UrlOpenerProgram);
    bool started = false;
    try {
        started = launcher ? launcher(program, *argv) : SpawnDetached(program, *argv);
    } catch (const std::exception& e) {
        Log("platform")->debug("the launcher threw: {}", e.what());
    } catch (...) {
        Log("platform")->debug("the launcher threw something that is not an exception");
    }
    // The address is one of the fixed ones, so it can be shown as it is.
    if (!started)
        Log("platform")
            ->warn("could not open {}: {} did not start; going on without it", (*argv)[1], program);
    return started;
}

UrlLauncher SetUrlLauncher(UrlLauncher launcher) {
    return std::exchange(CurrentLauncher(), std::move(launcher));
}

}  // namespace ck
