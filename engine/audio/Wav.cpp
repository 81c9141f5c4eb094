/*
 * Turns 16-bit samples into a WAV file. EncodeWav builds the header and samples in memory, byte by
 * byte, and WriteWav puts the result on disk in one write. RenderSoundToWav looks a clip up by
 * name and hands it to WriteWav, with failures from either step reported through `error`.
 */
#include "engine/audio/Wav.h"

#include <cstdio>

#include "engine/audio/AudioClip.h"

namespace mc {

namespace {
// Little-endian fields, whatever the machine.
void Put32(uint8_t* b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* b, uint16_t v) {
    b[0] = static_cast<uint8_t>(v);
    b[1] = static_cast<uint8_t>(v >> 8);
}
void PutTag(uint8_t* b, const char* tag) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(tag[i]);
}
}  // namespace

std::vector<uint8_t> EncodeWav(const int16_t* samples, size_t frames, int channels, int rate) {
    const size_t count = frames * static_cast<size_t>(channels);
    const uint32_t dataBytes = static_cast<uint32_t>(count * 2);
    // 44 bytes of header: 12 for RIFF and WAVE, 24 for the format chunk, 8 for the data chunk's
    // tag and size.
    std::vector<uint8_t> b(44 + count * 2);
    uint8_t* p = b.data();
    PutTag(p, "RIFF");
    // The RIFF size leaves out its own tag and size field. Two stereo frames hold 8 data bytes,
    // giving 44 here in a file of 52.
    Put32(p + 4, 36 + dataBytes);
    PutTag(p + 8, "WAVE");
    PutTag(p + 12, "fmt ");
    Put32(p + 16, 16);
    Put16(p + 20, 1);  // PCM
    Put16(p + 22, static_cast<uint16_t>(channels));
    Put32(p + 24, static_cast<uint32_t>(rate));
    Put32(p + 28, static_cast<uint32_t>(rate * channels * 2));
    Put16(p + 32, static_cast<uint16_t>(channels * 2));
    Put16(p + 34, 16);
    PutTag(p + 36, "data");
    Put32(p + 40, dataBytes);
    for (size_t i = 0; i < count; ++i) Put16(p + 44 + 2 * i, static_cast<uint16_t>(samples[i]));
    return b;
}

bool WriteWav(const std::string& path, const AudioClip& clip, std::string& error) {
    std::vector<uint8_t> bytes = EncodeWav(clip.data(), clip.samples(), 1, clip.frequency());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write '" + path + "'";
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so the file is closed even after a short write. It also
    // flushes, so a full disk may show up only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write all of '" + path + "'";
    return ok;
}

bool RenderSoundToWav(std::string_view name, const std::string& path, std::string& error) {
    const AudioClip* clip = AudioClip::LoadAsset(name, error);
    return clip && WriteWav(path, *clip, error);
}

}  // namespace mc
