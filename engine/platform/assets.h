// Where the game's shipped files are, and the one way a name from code or data becomes a path there.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace ck {

class Assets {
public:
    // The assets folder: the one set by SetDir (--assets DIR), else the first of Candidates() that is
    // a folder, else the last candidate (so a message names where it looked).
    static std::filesystem::path Dir();
    // An empty path goes back to looking.
    static void SetDir(std::filesystem::path dir);
    // Where a build looks, in order: "assets" beside the executable (a copied folder), the installed
    // location "../share/crowdkit/assets" from the executable's folder, then the source tree the build
    // was made from (a build run in place).
    static std::vector<std::filesystem::path> Candidates();
    // True when Dir() exists as a folder.
    static bool Found();

    // `name` ("data/runner.json", "sounds/coin.wav") inside `folder`, which the caller trusts. Names come
    // from data files too, so one that is empty, absolute, holds a NUL or a ".." part is refused with
    // std::invalid_argument naming it: no name reaches outside `folder`.
    static std::filesystem::path Resolve(const std::filesystem::path& folder, std::string_view name);
    // Resolve(Dir(), name).
    static std::filesystem::path Path(std::string_view name);
};

}  // namespace ck
