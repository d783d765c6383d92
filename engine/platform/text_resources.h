// Text resources the game ships: every file under one folder of the assets directory, read whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

struct TextResource {
    // The path below the folder, with '/' between parts and without the file's extension
    // ("Localization/menus.tsv" is "menus"; "Localization/extra/shop.tsv" is "extra/shop").
    std::string name;
    std::filesystem::path path;  // where it was read from, for messages
    std::string text;            // the file's bytes, unchanged
};

class TextResources {
public:
    // Every regular file under Assets::Dir()/folder, its subfolders included, ordered by name and then by
    // path (ordinal). Hidden files and folders (a name starting with '.') and symbolic links are
    // skipped, so editor leftovers and links out of the assets are never read. A folder that does not
    // exist gives an empty list. Throws std::invalid_argument for a folder Assets::Resolve refuses
    // and std::runtime_error naming the file that cannot be read.
    static std::vector<TextResource> LoadAll(std::string_view folder);
};

}  // namespace ck
