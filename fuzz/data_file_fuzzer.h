// One scene data file through its real loader: whatever the bytes, loading either succeeds or stops
// with one message; it never crashes, hangs or reads out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/core/settings_assets.h"

namespace ck::fuzz {

// A folder of its own for the file, made once per fuzzing process.
inline const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir = [] {
        char name[] = "/tmp/ck_fuzz_data_XXXXXX";
        const char* made = mkdtemp(name);
        if (!made) std::abort();
        SetLogLevel("off");
        return std::filesystem::path(made);
    }();
    return dir;
}

// Writes the bytes as the data file and loads it: the refusal's message, or nothing when it loaded.
template <class Load>
std::optional<std::string> LoadMessage(const char* file, const std::uint8_t* data, std::size_t size,
                                       Load load) {
    {
        std::ofstream out(DataDir() / file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SettingsAssets::SetDataDir(DataDir());
    try {
        load();
    } catch (const std::runtime_error& e) {
        // The message names the file: every refusal must say where it is.
        if (std::string(e.what()).find(file) == std::string::npos) std::abort();
        return e.what();
    }
    return std::nullopt;
}

template <class Load>
int LoadDataFile(const char* file, const std::uint8_t* data, std::size_t size, Load load) {
    (void)LoadMessage(file, data, size, load);
    return 0;
}

}  // namespace ck::fuzz
