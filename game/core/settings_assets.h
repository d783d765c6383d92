// The game's packaged settings assets: data objects read from assets/data/ once and shared.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "game/core/fields.h"

namespace ck {

class SettingsAsset {
public:
    virtual ~SettingsAsset() = default;
};

class SettingsAssets {
public:
    // Registers an asset under a name (e.g. "keys"); replacing a name drops the old asset.
    static void Add(const std::string& name, std::shared_ptr<SettingsAsset> asset);
    static void Remove(const std::string& name);
    static void Clear();

    template <class T>
    static std::vector<std::shared_ptr<T>> FindAll() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& [name, asset] : Entries())
            if (auto t = std::dynamic_pointer_cast<T>(asset)) out.push_back(t);
        return out;
    }

    // The folder of the game's data files (assets/data), overridable for tests.
    static std::filesystem::path DataDir();
    static void SetDataDir(std::filesystem::path dir);
    // Reads and parses assets/data/<file>; throws std::runtime_error naming the file on failure.
    // Without quoteData a syntax error gives its place, never the text (files of keys).
    static nlohmann::json ReadJson(const std::string& file, bool quoteData = true);
    // ReadJson, then T::FromJson; a DataError becomes one std::runtime_error line naming the file, the
    // field and the expectation ("runner.json: speedBase: expected a number in [0.5, 50], got -1").
    template <class T>
    static T Load(const std::string& file) {
        const nlohmann::json document = ReadJson(file, !HasSecretFields(FieldsOf<T>()));
        try {
            return T::FromJson(document);
        } catch (const DataError& e) {
            throw std::runtime_error(file + ": " + e.what());
        }
    }

private:
    static std::vector<std::pair<std::string, std::shared_ptr<SettingsAsset>>>& Entries();
};

}  // namespace ck
