#include "engine/audio/Wav.h"

#include <cstdio>

#include "engine/audio/AudioClip.h"

namespace mc {

namespace {
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

std::vector<uint8_t> EncodeWav(const int16_t* samples, size_t frames, int channels, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(frames * static_cast<size_t>(channels) * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * 2));
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    // Little-endian samples, whatever the machine.
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i) Put16(b, static_cast<uint16_t>(samples[i]));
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
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write all of '" + path + "'";
    return ok;
}

bool RenderSoundToWav(std::string_view name, const std::string& path, std::string& error) {
    const AudioClip* clip = AudioClip::LoadAsset(name, error);
    return clip && WriteWav(path, *clip, error);
}

}  // namespace mc
