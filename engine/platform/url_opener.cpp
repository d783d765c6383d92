// The fixed addresses, their argument vectors, and the spawn of the desktop's opener.
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <thread>
#include <utility>

#include "engine/core/log.h"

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
        Log("platform")->warn("could not start {} (error {})", program, error);
        return false;
    }
    // The opener hands the page to the browser and exits; reap it so it does not linger.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

UrlLauncher& CurrentLauncher() {
    static UrlLauncher launcher;
    return launcher;
}

}  // namespace

std::span<const std::string> FixedUrls() {
    static const std::array<std::string, 2> urls = {
        std::string(WebsiteBaseUrl) + std::string(PrivacyPolicyPath),
        std::string(WebsiteBaseUrl) + std::string(TermsOfServicePath),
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
    return launcher ? launcher(program, *argv) : SpawnDetached(program, *argv);
}

UrlLauncher SetUrlLauncher(UrlLauncher launcher) {
    return std::exchange(CurrentLauncher(), std::move(launcher));
}

}  // namespace ck
