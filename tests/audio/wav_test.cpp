/*
 * Checks 16-bit PCM WAV output in two ways: by encoding hand-picked samples in memory, and by
 * running the game's executable with --render-sound. Both results go through Parse, which decodes
 * the 44-byte header at fixed offsets, so the expected values never come from the encoder. The
 * second test compares the written file with the clip loaded under the same name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"

namespace {

namespace fs = std::filesystem;

// An independent reader of the header fields, so the writer is checked against the format, not itself.
struct Wav {
    std::string riff, wave, fmt, data;
    uint32_t riffSize = 0, fmtSize = 0, rate = 0, byteRate = 0, dataSize = 0;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Little-endian, and at + 3 must lie inside the buffer. The top byte is widened to unsigned first,
// because 128 or more shifted by 24 as an int would reach the sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Fewer than 44 bytes, as from a file that could not be opened, give a default Wav that fails the
// comparisons. Samples run to the end of the buffer whatever dataSize says, so a wrong size field
// shows up on its own.
Wav Parse(const std::vector<uint8_t>& b) {
    Wav w;
    if (b.size() < 44) return w;
    w.riff.assign(b.begin(), b.begin() + 4);
    w.riffSize = U32(b, 4);
    w.wave.assign(b.begin() + 8, b.begin() + 12);
    w.fmt.assign(b.begin() + 12, b.begin() + 16);
    w.fmtSize = U32(b, 16);
    w.format = U16(b, 20);
    w.channels = U16(b, 22);
    w.rate = U32(b, 24);
    w.byteRate = U32(b, 28);
    w.blockAlign = U16(b, 32);
    w.bits = U16(b, 34);
    w.data.assign(b.begin() + 36, b.begin() + 40);
    w.dataSize = U32(b, 40);
    // The cast restores the sign: bytes FF FE read as 65279, which is -257.
    for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(static_cast<int16_t>(U16(b, i)));
    return w;
}

std::vector<uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Wav, HeaderAndSamplesReadBack) {
    struct Case {
        std::vector<int16_t> samples;
        int channels;
        int rate;
    };
    // The first row has both ends of the range and values that show swapped bytes; the second is 2
    // stereo frames, 52 bytes at 22050 * 2 * 2 = 88200 bytes a second; the empty one is a bare
    // header.
    const Case cases[] = {
        {{0, 1, -1, 32767, -32768, 256, -257}, 1, 44100},
        {{100, -100, 200, -200}, 2, 22050},
        {{}, 1, 44100},
    };
    for (const Case& c : cases) {
        const size_t frames = c.samples.size() / static_cast<size_t>(c.channels);
        auto bytes = mc::EncodeWav(c.samples.data(), frames, c.channels, c.rate);
        ASSERT_EQ(bytes.size(), 44 + c.samples.size() * 2);
        Wav w = Parse(bytes);
        EXPECT_EQ(w.riff, "RIFF");
        EXPECT_EQ(w.riffSize, bytes.size() - 8);
        EXPECT_EQ(w.wave, "WAVE");
        EXPECT_EQ(w.fmt, "fmt ");
        EXPECT_EQ(w.fmtSize, 16u);
        EXPECT_EQ(w.format, 1u);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.rate, static_cast<uint32_t>(c.rate));
        EXPECT_EQ(w.byteRate, static_cast<uint32_t>(c.rate * c.channels * 2));
        EXPECT_EQ(w.blockAlign, c.channels * 2);
        EXPECT_EQ(w.bits, 16u);
        EXPECT_EQ(w.data, "data");
        EXPECT_EQ(w.dataSize, c.samples.size() * 2);
        EXPECT_EQ(w.samples, c.samples);
    }
}

TEST(Wav, TheCommandLineWritesAClipToAFile) {
    const fs::path dir = fs::temp_directory_path() / "mc_wav_test";
    fs::create_directories(dir);
    std::string error;
    for (const char* name : {"coin", "win"}) {
        const fs::path out = dir / (std::string(name) + ".wav");
        // A file left by an earlier run must not pass for this run's output.
        fs::remove(out);
        std::string cmd =
            std::string(MC_MARROWCREST_EXE) + " --render-sound " + name + " " + out.string() + " 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        const mc::AudioClip* clip = mc::AudioClip::LoadAsset(name, error);
        ASSERT_NE(clip, nullptr) << error;
        Wav w = Parse(ReadFile(out));
        EXPECT_EQ(w.channels, 1u);
        EXPECT_EQ(w.rate, 44100u);
        EXPECT_EQ(w.dataSize, clip->samples() * 2);
        EXPECT_EQ(w.samples, clip->pcm()) << "the file holds exactly the clip";
    }
    std::string bad = std::string(MC_MARROWCREST_EXE) + " --render-sound no_such_sound " +
                      (dir / "x.wav").string() + " 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "x.wav"));
    fs::remove_all(dir);
}

}  // namespace
