/*
 * Renders sounds, single notes and whole pieces into buffers of float samples. Render and
 * RenderNote size a zeroed buffer from the layers' end times, let RenderLayer add each layer into
 * it, and scale the sum in Finish. RenderMusic places notes made by RenderNote on the step grid
 * and mixes them, rendering each distinct note once. Definitions must have passed validation,
 * because the code here relies on the formant counts and pitch limits without testing them. Noise
 * seeds come only from the definition, the layer's position and the retrigger number, so the same
 * input gives the same samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/MusicDef.h"

namespace mc {
namespace {

constexpr float kPi = 3.14159265358979f;
// Pitch, envelope and filter sweeps are computed once per block and ramped or held within it:
// 32 samples is 0.7 ms, far below anything a sweep or envelope can be heard to step at.
constexpr size_t kBlock = 32;
constexpr float kFadeSeconds = 0.005f;

// Band-limited step correction: takes the worst aliasing off the square and saw edges.
inline float PolyBlep(float t, float dt) {
    // Just after the edge the result climbs from -1 to 0, and just before it from 0 to 1, which
    // cancels a downward jump of 2 when subtracted. With dt 0 neither branch is taken, so nothing
    // is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Two-pole state-variable filter (trapezoidal form: stable under fast sweeps).
struct Svf {
    // The filter's memory; Set leaves it alone, so the coefficients can change between blocks
    // without a break in the signal.
    float ic1 = 0, ic2 = 0;
    float a1 = 0, a2 = 0, a3 = 0, k = 2;
    void Set(float cutoff, float resonance, float rate) {
        // tan runs off to infinity at half the sample rate, so the cutoff stops short of it
        // however far a sweep pushes.
        float fc = std::clamp(cutoff, 10.0f, 0.45f * rate);
        float g = std::tan(kPi * fc / rate);
        // Damping: 2 at resonance 0, down to 0.04 at 1. It never reaches 0, so the filter rings
        // but dies away.
        k = 2 - 1.96f * resonance;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns the low-pass output; `high` gets the high-pass one.
    float Run(float x, float& high) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        high = x - k * v1 - v2;
        return v2;
    }
};

// Resonator for one formant of a voice.
struct Resonator {
    float b1 = 0, b2 = 0, a0 = 0, y1 = 0, y2 = 0;
    void Set(float f, float bandwidth, float gain, float rate) {
        // The pole radius, below 1 for any positive bandwidth, so the ringing decays; a wider band
        // gives a smaller radius and a faster decay. 80 Hz at a rate of 44100 gives about 0.994.
        float r = std::exp(-kPi * bandwidth / rate);
        float theta = 2 * kPi * std::min(f, 0.45f * rate) / rate;
        b1 = 2 * r * std::cos(theta);
        b2 = -r * r;
        // About unit gain at the centre, whatever the frequency and bandwidth.
        a0 = (1 - r) * 2 * std::sin(theta) * gain;
    }
    float Run(float x) {
        float y = a0 * x + b1 * y1 + b2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

constexpr std::array<float, 5> kDefaultBandwidths{80, 100, 160, 220, 300};
constexpr std::array<float, 5> kDefaultFormantGains{1, 0.5f, 0.3f, 0.15f, 0.1f};

// A layer without a seed gets one from its index, so two noise layers do not play the same
// samples, and the repeat term gives each retrigger fresh noise. The unsigned arithmetic wraps by
// design of the type.
uint32_t LayerSeed(const LayerDef& l, size_t index, int repeat) {
    uint32_t s = l.seed ? l.seed : 0x2545F491u + static_cast<uint32_t>(index) * 0x9E3779B9u;
    return s + static_cast<uint32_t>(repeat) * 0x85EBCA6Bu;
}

// The formant frame at time t: frequencies and amplitude blended between key frames.
void FormantsAt(const LayerDef& l, float t, std::array<float, 5>& f, float& amp) {
    const auto& keys = l.formants;
    size_t n = keys.front().f.size();
    // Ends as the index of the first key frame later than t. Before the first frame and after the
    // last, a and b are the same frame, so the span is 0 and its values hold. Between 700 Hz at
    // 0.1 s and 1100 Hz at 0.3 s, t = 0.2 gives w = 0.5 and 900 Hz.
    size_t next = 0;
    while (next < keys.size() && keys[next].at <= t) ++next;
    const FormantKey& a = keys[next == 0 ? 0 : next - 1];
    const FormantKey& b = keys[std::min(next, keys.size() - 1)];
    float span = b.at - a.at;
    float w = (span > 0 && t > a.at) ? std::min((t - a.at) / span, 1.0f) : 0.0f;
    for (size_t i = 0; i < n; ++i) f[i] = a.f[i] + (b.f[i] - a.f[i]) * w;
    amp = a.amp + (b.amp - a.amp) * w;
}

// Adds one layer, all its retriggers, into out (out.size() frames from the sound's start).
void RenderLayer(const LayerDef& l, size_t index, float noteHz, float hold, std::vector<float>& out,
                 int rate) {
    Envelope env = l.env;
    if (hold >= 0) env.hold = hold;
    const float fr = static_cast<float>(rate);
    const float dtSample = 1.0f / fr;
    // Transpose and detune below apply to either choice, so a layer with a fixed pitch is still
    // shifted by them.
    float base = (noteHz > 0 && !l.fixedPitch) ? noteHz : l.freq;
    base *= std::exp2((l.transpose + l.detune / 100.0f) / 12.0f);
    // Judged by the layer's own freq, so white noise stays white whatever note is played.
    const bool white = l.wave == Wave::Noise && l.freq <= 0;
    const size_t formantCount = l.wave == Wave::Voice ? l.formants.front().f.size() : 0;
    const int repeats = std::max(l.retrigger.count, 1);
    const size_t length = Synth::FrameCount(env.length(), rate);
    float amp = l.gain;

    for (int r = 0; r < repeats; ++r, amp *= l.retrigger.falloff) {
        // Worked out from r rather than added up, so rounding does not build up over many
        // retriggers. Later ones never start earlier, which is why the loop can stop at the first
        // that misses the buffer.
        const size_t start = Synth::FrameCount(l.delay + static_cast<float>(r) * l.retrigger.every, rate);
        if (start >= out.size()) break;
        const size_t frames = std::min(length, out.size() - start);
        float* dst = out.data() + start;
        // Oscillator, noise and filter state start afresh for each retrigger; overlapping ones
        // simply add up in the buffer.
        NoiseSource noise(LayerSeed(l, index, r));
        float phase = 0;
        float held = noise.Next();
        Svf lp, hp;
        std::array<Resonator, 5> formants{};
        float envA = env.At(0);

        for (size_t b = 0; b < frames; b += kBlock) {
            const size_t n = std::min(kBlock, frames - b);
            const float t = static_cast<float>(b) * dtSample;
            // Slide, arpeggio, duty and filter sweeps follow tp, while envelope, vibrato and
            // formants follow t and run on. With repeat 0.2, t = 0.5 gives tp = 0.1.
            const float tp = l.repeat > 0 ? std::fmod(t, l.repeat) : t;

            // The slide rate summed over time: slide 12 and slideAccel -24 at 0.5 s give 6 - 3 = 3
            // semitones.
            float semis = l.slide * tp + 0.5f * l.slideAccel * tp * tp;
            if (l.arp.every > 0) {
                float jumps = std::floor(tp / l.arp.every);
                // With step 4, every 0.05 and count 2, the pitch is 8 semitones up from 0.1 s and
                // stays there; count 0 sets no limit.
                if (l.arp.count > 0) jumps = std::min(jumps, static_cast<float>(l.arp.count));
                semis += l.arp.step * jumps;
            }
            // Timed from the end of the delay, so the sine starts at 0 and the pitch does not
            // jump.
            if (l.vibrato.depth > 0 && t > l.vibrato.delay)
                semis += l.vibrato.depth * std::sin(2 * kPi * l.vibrato.rate * (t - l.vibrato.delay));
            const float f = std::clamp(base * std::exp2(semis / 12.0f), l.freqMin, l.freqMax);
            // At most half a cycle per sample, so subtracting 1 once is enough to wrap the phase.
            const float dphase = std::min(f * dtSample, 0.5f);
            const float duty = std::clamp(l.duty + l.dutySweep * tp, 0.02f, 0.98f);
            // The mean of the uncorrected pulse, taken off below to centre it: duty 0.25 spends a
            // quarter at 1 and the rest at -1, a mean of -0.5.
            const float dc = 2 * duty - 1;
            const bool useLp = l.lowpass.cutoff > 0, useHp = l.highpass.cutoff > 0;
            if (useLp) lp.Set(l.lowpass.cutoff * std::exp2(l.lowpass.sweep * tp), l.lowpass.resonance, fr);
            if (useHp) hp.Set(l.highpass.cutoff * std::exp2(l.highpass.sweep * tp), l.highpass.resonance, fr);
            float voiceAmp = 1;
            if (formantCount) {
                std::array<float, 5> ff{};
                FormantsAt(l, t, ff, voiceAmp);
                for (size_t i = 0; i < formantCount; ++i) {
                    float bw = i < l.bandwidths.size() ? l.bandwidths[i] : kDefaultBandwidths[i];
                    float g = i < l.formantGains.size() ? l.formantGains[i] : kDefaultFormantGains[i];
                    formants[i].Set(ff[i], bw, g, fr);
                }
            }
            // The level is taken at the block's end and ramped to from the previous end, so gain
            // has no steps at block borders.
            const float envB = env.At(static_cast<float>(b + n) * dtSample);
            const float envStep = (envB - envA) / static_cast<float>(n);
            float e = envA;
            const float k = amp * voiceAmp;
            const float drive = 1 + l.drive;
            // Brings an input of 1 back to 1 after the tanh, so more drive changes the shape and
            // not the full-scale level.
            const float driveNorm = l.drive > 0 ? 1 / std::tanh(drive) : 1;

            for (size_t i = 0; i < n; ++i) {
                float x = 0;
                switch (l.wave) {
                    case Wave::Square: {
                        x = (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, dphase);
                        // Phase measured from the falling edge at duty, so the same correction
                        // serves it with the sign turned: duty 0.25 and phase 0.3 give 0.05.
                        float p2 = phase + 1 - duty;
                        if (p2 >= 1) p2 -= 1;
                        x -= PolyBlep(p2, dphase);
                        x -= dc;
                        break;
                    }
                    case Wave::Saw:
                        x = 2 * phase - 1 - PolyBlep(phase, dphase);
                        break;
                    case Wave::Triangle:
                        // Has no jumps, only corners, so it goes without the edge correction.
                        x = 4 * std::fabs(phase - 0.5f) - 1;
                        break;
                    case Wave::Sine:
                        x = std::sin(2 * kPi * phase);
                        break;
                    case Wave::Noise:
                        x = white ? noise.Next() : held;
                        break;
                    case Wave::Voice: {
                        // Glottal source: a falling ramp with a soft close, plus breath.
                        float g = 2 * phase - 1 - PolyBlep(phase, dphase);
                        float src = (1 - l.breath) * g + l.breath * noise.Next();
                        x = 0;
                        for (size_t fi = 0; fi < formantCount; ++fi) x += formants[fi].Run(src);
                        x *= 2;
                        break;
                    }
                }
                phase += dphase;
                if (phase >= 1) {
                    phase -= 1;
                    // Stepped noise keeps one value for a whole cycle and draws the next at the
                    // wrap.
                    if (!white && l.wave == Wave::Noise) held = noise.Next();
                }
                float high;
                if (useLp) x = lp.Run(x, high);
                if (useHp) {
                    hp.Run(x, high);
                    x = high;
                }
                // Comes before the envelope, so the amount of saturation does not fade along with
                // the note.
                if (l.drive > 0) x = std::tanh(x * drive) * driveNorm;
                dst[b + i] += x * e * k;
                e += envStep;
            }
            envA = envB;
        }
    }
}

// The peak, when set, replaces the gain. A silent buffer has no peak to divide by and is left as
// it is.
void Finish(const SoundDef& def, std::vector<float>& out) {
    float scale = def.gain;
    if (def.peak > 0) {
        float peak = 0;
        for (float x : out) peak = std::max(peak, std::fabs(x));
        scale = peak > 0 ? def.peak / peak : 1.0f;
    }
    for (float& x : out) x *= scale;
}

float LayerHold(const LayerDef& l, float noteSeconds) {
    return std::max(0.0f, noteSeconds - l.env.attack - l.env.decay);
}

}  // namespace

std::vector<float> Synth::Render(const SoundDef& def, int rate) {
    float natural = 0;
    for (const auto& l : def.layers) natural = std::max(natural, l.EndTime());
    // Sized for the longer of the two, so a fixed length beyond the layers' end is padded with
    // silence. The cut comes after Finish, so the peak is measured over the part cut off as well.
    std::vector<float> out(FrameCount(std::max(natural, def.length), rate), 0.0f);
    for (size_t i = 0; i < def.layers.size(); ++i) RenderLayer(def.layers[i], i, -1, -1, out, rate);
    Finish(def, out);
    if (def.length > 0) {
        size_t keep = FrameCount(def.length, rate);
        if (keep < out.size()) {
            // Cut short: a brief fade so the cut does not click.
            size_t fade = std::min(keep, FrameCount(kFadeSeconds, rate));
            for (size_t i = 0; i < fade; ++i)
                out[keep - fade + i] *= static_cast<float>(fade - i) / static_cast<float>(fade);
            out.resize(keep);
        }
    }
    return out;
}

float Synth::NoteDuration(const SoundDef& def, float noteSeconds) {
    float end = 0;
    for (const auto& l : def.layers) end = std::max(end, l.EndTime(LayerHold(l, noteSeconds)));
    return end;
}

// The definition's fixed length plays no part here: the note's own length and the releases decide.
// With a peak set, every note is scaled to it separately.
std::vector<float> Synth::RenderNote(const SoundDef& def, float noteHz, float noteSeconds, int rate) {
    std::vector<float> out(FrameCount(NoteDuration(def, noteSeconds), rate), 0.0f);
    for (size_t i = 0; i < def.layers.size(); ++i)
        RenderLayer(def.layers[i], i, noteHz, LayerHold(def.layers[i], noteSeconds), out, rate);
    Finish(def, out);
    return out;
}

std::vector<float> Synth::RenderMusic(const MusicDef& music, const std::vector<const SoundDef*>& instruments,
                                      int rate) {
    const double stepSeconds = music.stepSeconds();
    const size_t total = FrameCount(music.Duration(), rate);
    std::vector<float> out(total, 0.0f);
    // An empty piece must leave here, since the wrapping below takes a remainder by total.
    if (total == 0) return out;
    // (instrument, pitch in cents or -1 for a hit, length in steps) -> samples
    std::map<std::tuple<int, int, int>, std::vector<float>> cache;
    int patternStart = 0;
    for (const MusicOrderEntry& entry : music.order) {
        const MusicPattern& p = music.patterns[static_cast<size_t>(entry.pattern)];
        for (size_t c = 0; c < music.channels.size(); ++c) {
            const MusicChannel& ch = music.channels[c];
            const int inst = music.channelInstrument[c];
            const SoundDef& def = *instruments[static_cast<size_t>(inst)];
            const float gain = ch.gain * (music.peak > 0 ? 1.0f : music.gain);
            for (const MusicNote& n : p.channels[c]) {
                int cents = -1;
                if (n.midi >= 0)
                    cents = static_cast<int>(
                        std::lround((static_cast<float>(n.midi) + ch.transpose + entry.transpose) * 100));
                // Channel gain is left out of the key because it is applied while mixing, so
                // channels sharing an instrument share its notes.
                auto key = std::make_tuple(inst, cents, n.length);
                auto it = cache.find(key);
                if (it == cache.end()) {
                    float hz = cents < 0
                                   ? -1.0f
                                   : 440.0f * std::exp2((static_cast<float>(cents) / 100.0f - 69.0f) / 12.0f);
                    float seconds = static_cast<float>(n.length * stepSeconds);
                    it = cache.emplace(key, RenderNote(def, hz, seconds, rate)).first;
                }
                const std::vector<float>& note = it->second;
                // Counted in steps from the start of the piece, so rounding errors do not add up
                // from note to note.
                size_t at = FrameCount((patternStart + n.step) * stepSeconds, rate);
                if (music.loop) {
                    // Tails past the end wrap to the start (a tail longer than the piece wraps again).
                    size_t pos = at % total;
                    for (size_t i = 0; i < note.size();) {
                        // Copies up to the end of the piece, then carries on from its start. With
                        // total 1000, a note of 250 samples at 900 puts 100 there and 150 at 0.
                        size_t run = std::min(note.size() - i, total - pos);
                        float* dst = out.data() + pos;
                        const float* src = note.data() + i;
                        for (size_t k = 0; k < run; ++k) dst[k] += src[k] * gain;
                        i += run;
                        pos = 0;
                    }
                } else {
                    // Without looping the buffer grows to hold the last tails, so the result can
                    // be longer than Duration().
                    if (at + note.size() > out.size()) out.resize(at + note.size(), 0.0f);
                    for (size_t i = 0; i < note.size(); ++i) out[at + i] += note[i] * gain;
                }
            }
        }
        patternStart += p.steps;
    }
    // The music's gain was left out of the mix in this case, so the peak alone sets the level; a
    // silent piece stays untouched.
    if (music.peak > 0) {
        float peak = 0;
        for (float x : out) peak = std::max(peak, std::fabs(x));
        if (peak > 0)
            for (float& x : out) x *= music.peak / peak;
    }
    return out;
}

}  // namespace mc
