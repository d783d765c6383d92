// Reading and writing 16-bit PCM WAVE files.
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/audio/audio_error.h"

namespace ck {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

// Little-endian; the caller must have checked that four bytes are there. Widening before the shift
// keeps a high top byte out of a signed int's sign bit. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The array of five is four letters and the terminator, which is not compared. The caller
// guarantees four bytes at `at`.
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

// A chunk id for a message: its four bytes, with anything unprintable shown as '?'.
std::string TagText(std::span<const std::uint8_t> b, std::size_t at) {
    std::string text;
    for (std::size_t i = 0; i < 4; ++i)
        text += (b[at + i] >= 0x20 && b[at + i] < 0x7f) ? static_cast<char>(b[at + i]) : '?';
    return text;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low byte first, the order U32 reads: 44100 is written as 44 AC 00 00 in hex.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xff));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct Format {
    int channels;
    int sampleRate;
    std::size_t blockAlign;
};

}  // namespace

// Walks the chunks up to the end the header declares, checking each before reading it, and
// converts the samples only when both needed chunks have been found.
WavFile WavFile::Parse(std::span<const std::uint8_t> bytes, const std::string& name) {
    // Only builds the error; each caller throws it.
    auto fail = [&](const std::string& what) { return AudioError(name + ": " + what); };
    if (bytes.size() < 12)
        throw fail("too short for a WAVE file (" + std::to_string(bytes.size()) + " bytes)");
    if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) throw fail("not a RIFF/WAVE file");
    // The size field leaves out the first 8 bytes. The sum is 64-bit so that a field near 2^32
    // cannot wrap to a small end and pass the check. Bytes beyond the declared end are ignored.
    const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(U32(bytes, 4));
    if (riffEnd > bytes.size())
        throw fail("truncated: the header declares " + std::to_string(riffEnd) + " bytes, the file has " +
                   std::to_string(bytes.size()));

    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    for (std::uint64_t at = 12; at < riffEnd;) {
        // A chunk header is a four-byte id and a four-byte size, so fewer than 8 remaining bytes
        // cannot hold one.
        if (riffEnd - at < 8) throw fail("a chunk header is cut off at byte " + std::to_string(at));
        const std::size_t header = static_cast<std::size_t>(at);
        const std::uint64_t size = U32(bytes, header + 4);
        const std::uint64_t body = at + 8;
        // Compared by subtraction, which cannot go below zero because the check above ensures
        // `body` is at most `riffEnd`.
        if (size > riffEnd - body)
            throw fail("chunk '" + TagText(bytes, header) + "' at byte " + std::to_string(at) +
                       " runs past the end of the file");
        // A view into `bytes`, not a copy; `data` keeps one until the conversion at the end.
        auto content = bytes.subspan(static_cast<std::size_t>(body), static_cast<std::size_t>(size));
        if (Tag(bytes, header, "fmt ")) {
            if (format) throw fail("two fmt chunks");
            // The fields read below fill exactly 16 bytes. A longer chunk is accepted and its
            // extra bytes are ignored.
            if (size < 16) throw fail("fmt chunk of " + std::to_string(size) + " bytes (at least 16)");
            const std::uint16_t tag = U16(content, 0);
            const int channels = U16(content, 2);
            const std::uint32_t rate = U32(content, 4);
            const std::uint32_t byteRate = U32(content, 8);
            const std::uint16_t blockAlign = U16(content, 12);
            const int bits = U16(content, 14);
            if (tag != kFormatPcm) throw fail("format tag " + std::to_string(tag) + ", expected 1 (PCM)");
            if (bits != 16) throw fail(std::to_string(bits) + " bits a sample, expected 16");
            if (channels < 1 || channels > 2)
                throw fail(std::to_string(channels) + " channels, expected 1 or 2");
            if (rate < kMinRate || rate > kMaxRate)
                throw fail("sample rate " + std::to_string(rate) + " Hz, expected " +
                           std::to_string(kMinRate) + " to " + std::to_string(kMaxRate));
            // Stereo at 44100 Hz needs a block of 4 bytes and 176400 bytes a second. With rate and
            // channels already limited, the product cannot overflow.
            if (blockAlign != channels * 2 || byteRate != rate * blockAlign)
                throw fail("block size " + std::to_string(blockAlign) + " and byte rate " +
                           std::to_string(byteRate) + " do not match " + std::to_string(channels) +
                           " channels of 16 bits at " + std::to_string(rate) + " Hz");
            format = Format{channels, static_cast<int>(rate), blockAlign};
        } else if (Tag(bytes, header, "data")) {
            // The order is required because the frame check below needs the block size: 10 bytes
            // of stereo data leave 10 % 4 = 2 and are refused.
            if (!format) throw fail("the data chunk comes before the fmt chunk");
            if (data) throw fail("two data chunks");
            if (size % format->blockAlign != 0)
                throw fail("data chunk of " + std::to_string(size) + " bytes is not whole frames of " +
                           std::to_string(format->blockAlign) + " bytes");
            data = content;
        }
        // A 5-byte chunk with its body at 44 puts the next header at 50. If the last chunk is odd
        // and its pad byte is absent, `at` passes the end by one and the loop simply stops.
        at = body + size + (size & 1);  // odd chunks are padded to an even size
    }
    if (!format) throw fail("no fmt chunk");
    if (!data) throw fail("no data chunk");
    if (data->empty()) throw fail("no samples");

    WavFile wav;
    wav.sampleRate = format->sampleRate;
    wav.channels = format->channels;
    wav.samples.resize(data->size() / 2);
    // The cast to a signed 16-bit value restores the sign: 0x8000 becomes -32768 and then -1,
    // while 0x7fff becomes 32767/32768, just under 1.
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(*data, 2 * i))) / 32768.0f;
    return wav;
}

WavFile WavFile::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioError(path.string() + ": cannot be opened");
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end of the file does not set this bit; a failed read does.
    if (in.bad()) throw AudioError(path.string() + ": cannot be read");
    return Parse(bytes, path.string());
}

std::vector<std::uint8_t> WavFile::Encode() const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * 2);
    std::vector<std::uint8_t> out;
    // The 44 bytes are 12 of RIFF header, 24 of fmt chunk and 8 of data header.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples. One stereo frame gives 40 in a 48-byte file. The data size is even, so no
    // pad byte is needed.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // The scale Parse divides by, so that what was read is written back unchanged.
        const float scaled = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f) * 32768.0f;
        // Needed at the top end, where 1 scales to 32768, one more than 16 bits can hold; -1 fits
        // exactly as -32768.
        const long step = std::clamp(std::lround(scaled), -32768L, 32767L);
        // Going through the signed type keeps the bit pattern, so -1 is written as FF FF and Parse
        // reads it back as -1.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(step)));
    }
    return out;
}

}  // namespace ck
