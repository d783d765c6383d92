// Sound files of the game: RIFF/WAVE with 16-bit PCM samples, read into floats and written from them.
//
// Only what the game ships is read: format tag 1 (PCM), 16 bits, 1 or 2 channels, 8000 to 192000 Hz.
// Chunks other than "fmt " and "data" (LIST, fact, cue ...) are skipped, with RIFF's pad byte after
// odd-sized chunks. Anything else is an AudioError that names the file and what was wrong with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace ck {

class WavFile {
public:
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1]

    // Throws AudioError starting with `name` (the file, for the message) when the bytes are no such file.
    [[nodiscard]] static WavFile Parse(std::span<const std::uint8_t> bytes, const std::string& name);
    // Reads and parses the file; throws AudioError naming it when it cannot be read or is malformed.
    [[nodiscard]] static WavFile Load(const std::filesystem::path& path);

    // The file's bytes: a canonical 44-byte header and the samples as 16-bit PCM (clipped to [-1, 1],
    // rounded to the nearest step; 1 becomes the largest step). Parse(Encode()) of parsed samples gives
    // them back exactly.
    std::vector<std::uint8_t> Encode() const;

    std::size_t FrameCount() const { return channels > 0 ? samples.size() / channels : 0; }
};

}  // namespace ck
