// A fixture for the tests of a scene data file: the shipped document, and loading a changed copy of it
// from a folder of its own (which stays the data folder until the test ends).
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/settings_assets.h"
#include "tests/support/temp_dir.h"

namespace ck::testing {

// Copies the shipped data folder (with the screen layouts under it) into `to`.
inline void CopyShippedData(const std::filesystem::path& to) {
    std::filesystem::copy(
        SettingsAssets::DataDir(), to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
}

// Settings::Load(file) reads the file; `file` is its name in assets/data.
template <class Settings>
class DataFileTest : public ::testing::Test {
protected:
    explicit DataFileTest(std::string file) : file(std::move(file)) {}
    void SetUp() override { shipped = SettingsAssets::ReadJson(file); }
    void TearDown() override { SettingsAssets::SetDataDir({}); }

    // Loads `text` as the file, beside a copy of the other shipped data (the layouts runner.json
    // names); returns the error message, or "" when it loaded.
    std::string LoadError(const std::string& text) {
        if (!std::filesystem::exists(dir / "screens")) CopyShippedData(dir.Path());
        std::ofstream(dir / file) << text;
        SettingsAssets::SetDataDir(dir.Path());
        try {
            (void)Settings::Load(file);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    // The shipped document with the value at the JSON pointer replaced (removed when `value` is null),
    // loaded as the file; the error message, or "".
    std::string LoadErrorWith(const std::string& pointer, const nlohmann::json& value) {
        nlohmann::json doc = shipped;
        const nlohmann::json::json_pointer at(pointer);
        if (value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = value;
        return LoadError(doc.dump());
    }

    std::string file;
    nlohmann::json shipped;
    TempDir dir;
};

}  // namespace ck::testing
