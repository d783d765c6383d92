// Finding the assets folder and keeping names inside it.
#include "engine/platform/assets.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace ck {
namespace {

// A static inside a function is built on first use, so SetDir works even during static
// initialisation. An empty path means no override.
std::filesystem::path& DirOverride() {
    static std::filesystem::path dir;
    return dir;
}

// SDL allocates the string, so it is copied into the path before being freed. If SDL cannot tell,
// the result is empty.
std::filesystem::path ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace

// The order is the priority. The build-time folder is always added last, so the list is never
// empty, and Dir relies on that.
std::vector<std::filesystem::path> Assets::Candidates() {
    std::vector<std::filesystem::path> out;
    if (const std::filesystem::path exe = ExecutableDir(); !exe.empty()) {
        out.push_back(exe / "assets");
        // For /opt/game/bin this gives /opt/game/share/crowdkit/assets.
        out.push_back((exe / ".." / "share" / "crowdkit" / "assets").lexically_normal());
    }
    out.emplace_back(CK_ASSETS_DIR);
    return out;
}

// The override is tested before the cached result, so SetDir still takes effect after the first
// lookup.
std::filesystem::path Assets::Dir() {
    if (!DirOverride().empty()) return DirOverride();
    // Looked up once: the executable and the folders beside it do not move during a run.
    static const std::filesystem::path found = [] {
        const std::vector<std::filesystem::path> candidates = Candidates();
        std::error_code error;
        for (const auto& dir : candidates)
            if (std::filesystem::is_directory(dir, error)) return dir;
        // Returned even though it is not a directory, which is why Found tests again.
        return candidates.back();
    }();
    return found;
}

// An empty path brings back the looked-up folder.
void Assets::SetDir(std::filesystem::path dir) {
    DirOverride() = std::move(dir);
}

bool Assets::Found() {
    std::error_code error;
    return std::filesystem::is_directory(Dir(), error);
}

std::filesystem::path Assets::Resolve(const std::filesystem::path& folder, std::string_view name) {
    const auto refuse = [&](const char* why) {
        std::string shown(name);
        // An exception's what() is a C string, so a NUL would cut the message short.
        for (char& c : shown)
            if (c == '\0') c = '?';
        throw std::invalid_argument("asset name '" + shown + "': " + why);
    };
    if (name.empty()) refuse("expected a file name, got nothing");
    if (name.find('\0') != std::string_view::npos) refuse("expected a name without NUL characters");
    const std::filesystem::path relative(name);
    // Joining a path that starts at a root would discard folder.
    if (relative.has_root_path()) refuse("expected a path inside the assets folder, not an absolute one");
    // Compares whole components: "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    for (const auto& part : relative)
        if (part == "..") refuse("expected a path that stays inside the assets folder (no \"..\")");
    return folder / relative;
}

std::filesystem::path Assets::Path(std::string_view name) {
    return Resolve(Dir(), name);
}

}  // namespace ck
