#pragma once
// Renders sound parameters into samples. Pure and deterministic: the same parameters give the same
// samples on every run and machine (noise comes from our own generator, never the global one).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/SoundDef.h"

namespace mc {
struct MusicDef;
}

namespace mc {

/// The rate every clip is rendered at.
constexpr int kAudioRate = 44100;

class Synth {
public:
    /// Samples for `seconds`, rounded to the nearest whole sample.
    static size_t FrameCount(double seconds, int rate = kAudioRate) {
        return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * rate));
    }
    /// A sound effect as mono samples in -1..1 (mostly), FrameCount(def.Duration()) long.
    static std::vector<float> Render(const SoundDef& def, int rate = kAudioRate);
    /// One note of an instrument: pitched layers follow `noteHz`, the envelopes hold for `noteSeconds`
    /// and then release. The result runs to the end of the longest release.
    static std::vector<float> RenderNote(const SoundDef& def, float noteHz, float noteSeconds,
                                         int rate = kAudioRate);
    /// Seconds RenderNote gives for a note of that length.
    static float NoteDuration(const SoundDef& def, float noteSeconds);
    /// A piece with its instruments (one per entry of music.instruments). A looping piece is exactly
    /// music.Duration() long, its note tails wrapped to the start; otherwise the last tail ends it.
    /// Each distinct note is rendered once and reused.
    static std::vector<float> RenderMusic(const MusicDef& music,
                                          const std::vector<const SoundDef*>& instruments,
                                          int rate = kAudioRate);
};

/// Our noise: xorshift32, the same sequence everywhere.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : _s(seed ? seed : 0x9E3779B9u) {}
    /// Uniform in [-1, 1).
    float Next() {
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return static_cast<float>(_s >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    uint32_t _s;
};

}  // namespace mc
