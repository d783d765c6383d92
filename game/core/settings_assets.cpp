// The registry of settings assets and the data folder.
#include "game/core/settings_assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/core/json_fields.h"

namespace ck {
namespace {
// Keeps the named assets and the data folder in function-local statics, built on first use and
// shared by the whole program. Lookups by type scan the entries in the order they were added, and
// ReadJson asks for the folder on each call, so a changed folder affects later reads only.
std::filesystem::path& DataDirOverride() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

std::vector<std::pair<std::string, std::shared_ptr<SettingsAsset>>>& SettingsAssets::Entries() {
    static std::vector<std::pair<std::string, std::shared_ptr<SettingsAsset>>> entries;
    return entries;
}

void SettingsAssets::Add(const std::string& name, std::shared_ptr<SettingsAsset> asset) {
    // Removing first keeps names unique; a replaced asset moves to the end of the list.
    Remove(name);
    Entries().emplace_back(name, std::move(asset));
}

void SettingsAssets::Remove(const std::string& name) {
    auto& e = Entries();
    e.erase(std::remove_if(e.begin(), e.end(), [&](const auto& p) { return p.first == name; }), e.end());
}

void SettingsAssets::Clear() {
    Entries().clear();
}

std::filesystem::path SettingsAssets::DataDir() {
    // An empty override means the built-in folder, so setting an empty path restores it.
    if (!DataDirOverride().empty()) return DataDirOverride();
    return std::filesystem::path(CK_ASSETS_DIR) / "data";
}

void SettingsAssets::SetDataDir(std::filesystem::path dir) {
    DataDirOverride() = std::move(dir);
}

nlohmann::json SettingsAssets::ReadJson(const std::string& file, bool quoteData) {
    auto path = DataDir() / file;
    std::error_code error;
    // With the error code a missing path gives false instead of throwing, and the open below
    // reports it.
    if (std::filesystem::is_directory(path, error))
        throw std::runtime_error(path.string() + ": is a folder, not a data file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error(path.string() + ": cannot be read");
    try {
        return json_fields::Parse(text.str(), quoteData);
    } catch (const DataError& e) {
        // Names the file as Load does; other failures give the full path.
        throw std::runtime_error(file + ": " + e.what());
    } catch (const std::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

}  // namespace ck
