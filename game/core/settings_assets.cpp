// The registry of settings assets and the data folder.
#include "game/core/settings_assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/platform/assets.h"

namespace ck {
namespace {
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
    if (!DataDirOverride().empty()) return DataDirOverride();
    return Assets::Path("data");
}

void SettingsAssets::SetDataDir(std::filesystem::path dir) {
    DataDirOverride() = std::move(dir);
}

nlohmann::json SettingsAssets::ReadJson(const std::string& file) {
    const auto path = Assets::Resolve(DataDir(), file);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(path.string() + ": not valid JSON (" + e.what() + ")");
    }
}

}  // namespace ck
