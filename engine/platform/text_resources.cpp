// Reading a folder of text resources from the assets directory.
#include "engine/platform/text_resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/platform/assets.h"

namespace ck {
namespace {

bool IsHidden(const std::filesystem::path& entry) {
    const std::string name = entry.filename().string();
    return !name.empty() && name.front() == '.';
}

// An empty file gives an empty string: inserting nothing sets the fail bit on the string stream,
// which is not tested. Binary mode keeps the line endings as they are.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error(path.string() + ": cannot be read");
    return std::move(text).str();
}

}  // namespace

std::vector<TextResource> TextResources::LoadAll(std::string_view folder) {
    const std::filesystem::path root = Assets::Path(folder);
    std::vector<TextResource> out;
    std::error_code error;
    // The error code is not looked at, so a missing root gives an empty list. So does a root that
    // is itself a symbolic link, since its target is not looked up.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(root, error))) return out;

    std::filesystem::recursive_directory_iterator it(root, error), end;
    if (error) throw std::runtime_error(root.string() + ": cannot be listed (" + error.message() + ")");
    for (; it != end; it.increment(error)) {
        if (error) throw std::runtime_error(root.string() + ": cannot be listed (" + error.message() + ")");
        const std::filesystem::path& path = it->path();
        if (IsHidden(path)) {
            // Skipping the entry is not enough for a folder: the iterator would still descend into
            // it on the next increment.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        // symlink_status: a link is neither a regular file nor a folder here, so it is never followed.
        if (!std::filesystem::is_regular_file(it->symlink_status(error))) continue;
        std::filesystem::path name = path.lexically_relative(root);
        // Drops the last extension only, so "menus.en.tsv" becomes "menus.en".
        name.replace_extension();
        out.push_back(TextResource{name.generic_string(), path, ReadWhole(path)});
    }
    // Directory order is unspecified, hence the sort. "menus.tsv" and "menus.txt" are both named
    // "menus"; the path then decides.
    std::sort(out.begin(), out.end(), [](const TextResource& a, const TextResource& b) {
        if (a.name != b.name) return a.name < b.name;
        return a.path.generic_string() < b.path.generic_string();
    });
    return out;
}

}  // namespace ck
