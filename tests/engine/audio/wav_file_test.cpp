// WavFile: what it reads back from what it writes, the chunks it skips, and every malformed file it
// refuses with a message naming the file.
#include "engine/audio/wav_file.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_error.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAVE numbers are little-endian, low byte first. Masking also handles negative samples: -32768
// becomes 00 80.
void Put16(Bytes& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        b.push_back(static_cast<std::uint8_t>((v >> shift) & 0xff));
}

// The body is the bare content. Riff adds the size and the pad byte, so a test can give any body
// without keeping them in step. The id must have four characters, because it is written as it is.
struct Chunk {
    std::string id;
    Bytes body;
};

// The defaults describe a valid mono 16-bit format, so a test names just the field it wants to be
// wrong.
struct Fmt {
    int tag = 1, channels = 1, rate = 22050, bits = 16;
    int blockAlign = -1, byteRate = -1;  // -1: what the other fields imply
    int extraBytes = 0;                  // a longer fmt chunk (cbSize and beyond)
};

Chunk FmtChunk(const Fmt& f) {
    Bytes b;
    // Bytes in one frame: 2 channels x 16 bits / 8 = 4. The byte rate is derived from this value,
    // even when it was set by hand, so a wrong block size comes with a byte rate that agrees with
    // it and is the one fault in the file.
    const int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8;
    Put16(b, f.tag);
    Put16(b, f.channels);
    Put32(b, static_cast<std::uint32_t>(f.rate));
    Put32(b, static_cast<std::uint32_t>(f.byteRate >= 0 ? f.byteRate : f.rate * align));
    Put16(b, align);
    Put16(b, f.bits);
    b.resize(b.size() + static_cast<std::size_t>(f.extraBytes), 0);
    return {"fmt ", b};
}

Chunk DataChunk(const std::vector<int>& samples) {
    Bytes b;
    for (int s : samples)
        Put16(b, s);
    return {"data", b};
}

// A RIFF file of these chunks; `sizeDelta` makes the declared size lie.
Bytes Riff(const std::vector<Chunk>& chunks, const char* form = "WAVE", int sizeDelta = 0) {
    // The form's four letters count towards the size in the RIFF header, while "RIFF" and the size
    // field itself do not. That is why the body is built first and measured afterwards.
    Bytes body(form, form + 4);
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        Put32(body, static_cast<std::uint32_t>(c.body.size()));
        body.insert(body.end(), c.body.begin(), c.body.end());
        // Chunks start at even offsets. The pad byte is not part of the declared size: a body of 3
        // bytes says 3 and takes up 4.
        if (c.body.size() % 2) body.push_back(0);
    }
    Bytes file = {'R', 'I', 'F', 'F'};
    Put32(file, static_cast<std::uint32_t>(static_cast<int>(body.size()) + sizeDelta));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WavFile, WhatItWritesReadsBackWithinOneStep) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        WavFile wav;
        wav.sampleRate = 22050;
        wav.channels = channels;
        // Values outside -1 to 1 must be clipped, or converting them to 16 bits would wrap round
        // into loud noise.
        wav.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 2.0f, -3.0f};  // the last two are clipped
        const Bytes bytes = wav.Encode();
        // The header is 12 bytes of RIFF, 24 of fmt chunk and 8 of data chunk header, with 2 bytes
        // for each sample after it: 60 bytes here.
        EXPECT_EQ(bytes.size(), 44u + 2 * wav.samples.size());
        WavFile back = WavFile::Parse(bytes, "round_trip.wav");
        EXPECT_EQ(back.sampleRate, 22050);
        EXPECT_EQ(back.channels, channels);
        // A frame is one sample for each channel, so the same 8 samples make 8 mono frames or 4
        // stereo ones.
        EXPECT_EQ(back.FrameCount(), 8u / channels);
        const std::vector<float> expected = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 1.0f, -1.0f};
        ASSERT_EQ(back.samples.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(back.samples[i], expected[i], 1.0f / 32768) << i;
        EXPECT_EQ(back.Encode(), bytes) << "what was read is written back unchanged";
    }
}

TEST(WavFile, SkipsOtherChunksWithTheirPadByteAndTrailingBytes) {
    // The fmt chunk is 18 bytes long, two more than the basic 16, and "LIST" has an odd body. A
    // reader that ignored either the declared length or the pad byte would look for the next chunk
    // in the wrong place.
    Bytes file = Riff({FmtChunk({.channels = 2, .rate = 44100, .extraBytes = 2}),
                       {"LIST", {'a', 'b', 'c'}},
                       {"fact", {1, 0, 0, 0}},
                       DataChunk({-32768, 32767, 16384, -16384})});
    file.push_back(0x55);  // after the RIFF's declared end: not part of the file
    WavFile wav = WavFile::Parse(file, "chunks.wav");
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.samples, (std::vector<float>{-1.0f, 32767 / 32768.0f, 0.5f, -0.5f}));
}

TEST(WavFile, RefusesMalformedFilesNamingTheFileAndTheFault) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* fault;
    };
    const Chunk data = DataChunk({1, 2, 3, 4});
    Bytes truncated = Riff({FmtChunk({}), data});
    // Three bytes are missing at the end while the RIFF header still declares the full length.
    truncated.resize(truncated.size() - 3);
    Bytes chunkPastEnd = Riff({FmtChunk({}), data});
    // The file ends with 8 bytes of samples, and the 4 before them are the data chunk's size. Its
    // low byte becomes 200, so the chunk claims 200 bytes where 8 remain. The chunk starts at byte
    // 36, after 12 bytes of RIFF header and 24 of fmt chunk, as the expected message says.
    chunkPastEnd[chunkPastEnd.size() - 8 - 4] = 200;  // the data chunk's size, beyond the file
    Bytes cutHeader = Riff({FmtChunk({})});
    cutHeader.insert(cutHeader.end(), {'d', 'a', 't', 'a'});
    // The declared size grows from 28 to 32 to take in the four added letters. Otherwise they
    // would count as trailing bytes after the RIFF and be ignored.
    cutHeader[4] += 4;
    // Each row has one thing wrong and expects the message that points to it, so the order of the
    // reader's checks matters little. In "half a frame" three 16-bit samples are 6 bytes, which
    // does not divide into stereo frames of 4.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE file"},
        {"another RIFF form", Riff({FmtChunk({}), data}, "AVI "), "not a RIFF/WAVE file"},
        {"truncated", truncated, "truncated"},
        {"chunk past the end", chunkPastEnd, "chunk 'data' at byte 36 runs past the end"},
        {"chunk header cut off", cutHeader, "chunk header is cut off"},
        {"no fmt", Riff({{"LIST", {1, 2}}}), "no fmt chunk"},
        {"no data", Riff({FmtChunk({})}), "no data chunk"},
        {"data first", Riff({data, FmtChunk({})}), "data chunk comes before the fmt chunk"},
        {"two fmt", Riff({FmtChunk({}), FmtChunk({}), data}), "two fmt chunks"},
        {"two data", Riff({FmtChunk({}), data, data}), "two data chunks"},
        {"short fmt", Riff({{"fmt ", Bytes(14, 1)}, data}), "fmt chunk of 14 bytes"},
        {"float samples", Riff({FmtChunk({.tag = 3, .bits = 32}), data}), "format tag 3, expected 1"},
        {"extensible", Riff({FmtChunk({.tag = 0xfffe, .extraBytes = 24}), data}), "format tag 65534"},
        {"8 bits", Riff({FmtChunk({.bits = 8}), data}), "8 bits a sample, expected 16"},
        {"24 bits", Riff({FmtChunk({.bits = 24}), data}), "24 bits a sample"},
        {"no channels", Riff({FmtChunk({.channels = 0}), data}), "0 channels, expected 1 or 2"},
        {"surround", Riff({FmtChunk({.channels = 6}), data}), "6 channels"},
        {"rate 0", Riff({FmtChunk({.rate = 0}), data}), "sample rate 0 Hz"},
        {"rate too high", Riff({FmtChunk({.rate = 1000000}), data}), "sample rate 1000000 Hz"},
        {"block size", Riff({FmtChunk({.blockAlign = 4}), data}), "block size 4"},
        {"byte rate", Riff({FmtChunk({.byteRate = 1}), data}), "byte rate 1"},
        {"half a frame", Riff({FmtChunk({.channels = 2}), DataChunk({1, 2, 3})}), "not whole frames"},
        {"no samples", Riff({FmtChunk({}), DataChunk({})}), "no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)WavFile::Parse(c.bytes, "sounds/bad.wav");
            // Reached when Parse accepts the bytes. It records a failure without throwing, and the
            // loop goes on to the next row.
            ADD_FAILURE() << "accepted";
        } catch (const AudioError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("sounds/bad.wav: ")) << message;
            // Looks for a part of the message, so its wording can grow around the fault without
            // breaking the test.
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

TEST(WavFile, LoadNamesAFileThatCannotBeOpened) {
    testing::TempDir dir;
    const auto missing = dir / "missing.wav";
    try {
        (void)WavFile::Load(missing);
        ADD_FAILURE() << "loaded";
    } catch (const AudioError& e) {
        // The whole message is compared, since a file that cannot be opened has no contents to say
        // more about.
        EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot be opened");
    }
    // The good file afterwards shows that Load works on a path in the same folder. Two mono
    // samples make two frames.
    const Bytes bytes = Riff({FmtChunk({}), DataChunk({100, -100})});
    std::ofstream(dir / "ok.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(WavFile::Load(dir / "ok.wav").FrameCount(), 2u);
}

}  // namespace
}  // namespace ck
