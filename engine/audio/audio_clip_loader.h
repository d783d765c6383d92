// Fills the clip library from the sound files the game ships.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class AudioClip;

class AudioClipLoader {
public:
    // The folder the game's sounds live in: Assets::Dir()/sounds.
    static std::filesystem::path SoundsDir();
    // The file of the clip a data file names ("coin" is SoundsDir()/coin.wav). Throws
    // std::invalid_argument for a name that would reach outside the folder ("../../etc/passwd").
    static std::filesystem::path ClipPath(std::string_view clipName);

    // Reads `path` (a WAV file) into the library's clip named after the file's stem ("lane_change.wav"
    // fills AudioClip::Named("lane_change")), so clips scene data already holds get the samples. Throws
    // AudioError naming the file when it cannot be read or is malformed; the clip is left as it was.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);

    // Loads every "*.wav" directly in `folder`, in name order, and returns the clip names. A missing
    // folder loads nothing; the first bad file throws (clips before it stay loaded). Hidden files are
    // skipped. Not while a device is playing any of these clips.
    static std::vector<std::string> LoadFolder(const std::filesystem::path& folder);
};

}  // namespace ck
