#pragma once
// Parameters of a synthesized sound, as read from data/sounds/*.json.
//
// A sound file holds any number of named sounds:
//   {"sounds": {"NAME": SOUND, ...}}
// SOUND:
//   "layers": [LAYER, ...]   summed; at least one
//   "gain":   1              linear gain of the sum
//   "length": 0              seconds; > 0 fixes the clip length (cut with a short fade, or padded),
//                            0 takes the end of the longest layer
//   "peak":   0              > 0 scales the result so its loudest sample is this (0..1), in place of "gain"
// LAYER (every key optional except as noted):
//   "wave":  "square" | "saw" | "triangle" | "sine" | "noise" | "voice"          (square)
//   "freq":  start pitch in Hz (noise: sample-and-hold rate, 0 = white)        (440)
//   "duty", "dutySweep"      square duty 0..1 and its change per second        (0.5, 0)
//   "slide", "slideAccel"    pitch change in semitones/s and semitones/s²      (0, 0)
//   "freqMin", "freqMax"     pitch clamp in Hz                                 (20, 20000)
//   "vibrato": {"depth" semitones, "rate" Hz, "delay" s}                       (0, 6, 0)
//   "arp":     {"step" semitones, "every" s, "count" jumps, 0 = keep jumping}  (0, 0, 1)
//   "env":     {"attack", "decay" s, "sustain" level 0..1, "hold" s at the sustain level,
//               "release" s, "curve" exponent of decay and release, 1 = linear}
//                                                                              (0.005, 0, 1, 0.1, 0.1, 2)
//   "lowpass", "highpass": {"cutoff" Hz (0 = off), "sweep" octaves/s, "resonance" 0..1}
//   "repeat":  s; pitch slide, arpeggio, duty and filter sweeps start over at this period (0 = never)
//   "retrigger": {"every" s, "count" n, "falloff" gain factor per repeat}: the whole layer,
//                envelope included, plays n times                              (0, 1, 1)
//   "delay": start offset in s     "gain": linear                              (0, 1)
//   "drive": soft saturation, 0 = clean                                        (0)
//   "seed":  noise seed, 0 = one derived from the layer's position             (0)
//   Instrument notes (music): "transpose" semitones and "detune" cents against the note;
//   "fixedPitch": true keeps "freq" whatever note plays (clicks, noise in a pluck).
//   Voice ("wave": "voice"): a glottal pulse at the layer's pitch shaped by formant filters.
//   "formants": [{"at" s, "f": [F1, F2, F3...] Hz, "amp" 0..1}, ...] key frames, linearly blended
//   "bandwidths": Hz per formant ([80, 100, 160, 220]); "formantGains": per formant
//   ([1, 0.5, 0.3, 0.15]); "breath": 0..1 share of noise in the source        (0.05)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace mc {

class FieldIO;

enum class Wave { Square, Saw, Triangle, Sine, Noise, Voice };

struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float hold = 0.1f;
    float release = 0.1f;
    float curve = 2;
    void Bind(FieldIO& io);
    float length() const { return attack + decay + hold + release; }
    /// Level at `t` seconds after the start; 0 after the release.
    float At(float t) const;
};

struct Vibrato {
    float depth = 0;
    float rate = 6;
    float delay = 0;
    void Bind(FieldIO& io);
};

struct Arpeggio {
    float step = 0;
    float every = 0;
    int count = 1;
    void Bind(FieldIO& io);
};

struct FilterDef {
    float cutoff = 0;
    float sweep = 0;
    float resonance = 0;
    void Bind(FieldIO& io);
};

struct Retrigger {
    float every = 0;
    int count = 1;
    float falloff = 1;
    void Bind(FieldIO& io);
};

struct FormantKey {
    float at = 0;
    std::vector<float> f;
    float amp = 1;
    void Bind(FieldIO& io);
};

struct LayerDef {
    Wave wave = Wave::Square;
    float freq = 440;
    float duty = 0.5f;
    float dutySweep = 0;
    float slide = 0;
    float slideAccel = 0;
    float freqMin = 20;
    float freqMax = 20000;
    Vibrato vibrato;
    Arpeggio arp;
    Envelope env;
    FilterDef lowpass;
    FilterDef highpass;
    float repeat = 0;
    Retrigger retrigger;
    float delay = 0;
    float gain = 1;
    float drive = 0;
    uint32_t seed = 0;
    float transpose = 0;
    float detune = 0;
    bool fixedPitch = false;
    std::vector<FormantKey> formants;
    std::vector<float> bandwidths;
    std::vector<float> formantGains;
    float breath = 0.05f;

    void Bind(FieldIO& io);
    /// Seconds from the sound's start to this layer's end, with `hold` in place of env.hold when >= 0.
    float EndTime(float hold = -1) const;
};

struct SoundDef {
    std::vector<LayerDef> layers;
    float gain = 1;
    float length = 0;
    float peak = 0;

    void Bind(FieldIO& io);
    /// Seconds the clip lasts (see "length").
    float Duration() const;
};

/// Reads and checks one SOUND object; throws DataError naming the field ("layers[1].env.attack ...").
SoundDef ParseSound(const nlohmann::json& j);
/// "a.b.field 'c': why" (as nested records report) as "field 'a.b.c': why".
std::string CleanFieldMessage(std::string_view message);
/// A field error from inside `prefix`: "field 'x': why" becomes "field 'prefix.x': why".
std::string PrefixField(std::string_view prefix, std::string_view message);
/// Range checks after reading; throws DataError naming the field.
void ValidateSound(const SoundDef& def);

}  // namespace mc
