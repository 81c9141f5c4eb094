#pragma once
// RIFF/WAVE files of 16-bit PCM, so people and tests can hear and measure our clips.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mc {

class AudioClip;

/// A whole WAV file: "RIFF" header, "fmt " chunk (PCM, 16 bits), "data" chunk of `frames` frames.
std::vector<uint8_t> EncodeWav(const int16_t* samples, size_t frames, int channels, int rate);
/// Writes a clip as a mono WAV file; false with `error` set when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip, std::string& error);
/// Renders the sound or music piece of that name (see AudioLibrary) into a WAV file.
bool RenderSoundToWav(std::string_view name, const std::string& path, std::string& error);

}  // namespace mc
