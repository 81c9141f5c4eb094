/*
 * Turns the JSON of one synthesized sound into a checked SoundDef and works out how loud and how
 * long its parts are. ParseSound is the way in: the nested Bind methods read the fields, keys
 * nobody asked for are refused, and ValidateSound then checks the ranges. Each failure is a
 * DataError that names the field by its full path, which is why the message helpers at the end
 * rewrite what nested records report. Envelope::At, LayerDef::EndTime and SoundDef::Duration do no
 * checking of their own and count on values that passed validation.
 */
#include "engine/audio/SoundDef.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/data/Fields.h"

namespace mc {

void Envelope::Bind(FieldIO& io) {
    io("attack", attack);
    io("decay", decay);
    io("sustain", sustain);
    io("hold", hold);
    io("release", release);
    io("curve", curve);
}

// Walks the stages in order, taking each finished stage's length off `t`, so every test works with
// time since its own stage began. A stage of length 0 is skipped by its `<` test, which also keeps
// it from dividing by zero. With the default envelope, t = 0.155 leaves 0.15 after the attack and
// 0.05 after the hold, half way through the release: 1 * 0.5^2 = 0.25.
float Envelope::At(float t) const {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    t -= attack;
    // Falls from 1 to the sustain level. With sustain 0.5 and curve 2, half way through gives 1 -
    // 0.5 * (1 - 0.25) = 0.625.
    if (t < decay) return 1 - (1 - sustain) * (1 - std::pow(1 - t / decay, curve));
    t -= decay;
    if (t < hold) return sustain;
    t -= hold;
    if (t < release) return sustain * std::pow(1 - t / release, curve);
    return 0;
}

void Vibrato::Bind(FieldIO& io) {
    io("depth", depth);
    io("rate", rate);
    io("delay", delay);
}

void Arpeggio::Bind(FieldIO& io) {
    io("step", step);
    io("every", every);
    io("count", count);
}

void FilterDef::Bind(FieldIO& io) {
    io("cutoff", cutoff);
    io("sweep", sweep);
    io("resonance", resonance);
}

void Retrigger::Bind(FieldIO& io) {
    io("every", every);
    io("count", count);
    io("falloff", falloff);
}

void FormantKey::Bind(FieldIO& io) {
    io("at", at);
    io("f", f);
    io("amp", amp);
}

void LayerDef::Bind(FieldIO& io) {
    // The names stand in the same order as the enumerators of Wave; keep the two lists in step.
    io.Enum("wave", wave, {"square", "saw", "triangle", "sine", "noise", "voice"});
    io("freq", freq);
    io("duty", duty);
    io("dutySweep", dutySweep);
    io("slide", slide);
    io("slideAccel", slideAccel);
    io("freqMin", freqMin);
    io("freqMax", freqMax);
    io("vibrato", vibrato);
    io("arp", arp);
    io("env", env);
    io("lowpass", lowpass);
    io("highpass", highpass);
    io("repeat", repeat);
    io("retrigger", retrigger);
    io("delay", delay);
    io("gain", gain);
    io("drive", drive);
    io("seed", seed);
    io("transpose", transpose);
    io("detune", detune);
    io("fixedPitch", fixedPitch);
    io("formants", formants);
    io("bandwidths", bandwidths);
    io("formantGains", formantGains);
    io("breath", breath);
}

// Works on a copy of the envelope, so the override leaves the layer as it was; an override of 0
// counts as a real hold. The end is the start of the last repeat plus one envelope: delay 0.1, 3
// plays every 0.2 and an envelope of 0.3 give 0.1 + 0.4 + 0.3 = 0.8 s.
float LayerDef::EndTime(float holdOverride) const {
    Envelope e = env;
    if (holdOverride >= 0) e.hold = holdOverride;
    int repeats = std::max(retrigger.count, 1);
    return delay + static_cast<float>(repeats - 1) * retrigger.every + e.length();
}

void SoundDef::Bind(FieldIO& io) {
    io("layers", layers);
    io("gain", gain);
    io("length", length);
    io("peak", peak);
}

// Layers sound together, so the latest end counts, not the sum. A fixed length wins even when it
// is shorter than the layers; without layers the result is 0.
float SoundDef::Duration() const {
    if (length > 0) return length;
    float end = 0;
    for (const auto& l : layers) end = std::max(end, l.EndTime());
    return end;
}

namespace {

// PrefixField recognises messages by this "field '" opening, so the wording has to stay the same
// in both places.
[[noreturn]] void Bad(const std::string& field, const std::string& why) {
    throw DataError("field '" + field + "': " + why);
}

void NotNegative(const std::string& field, float v) {
    // The negated comparison also catches NaN, for which v >= 0 is false; isfinite is there for
    // infinity.
    if (!(v >= 0) || !std::isfinite(v)) Bad(field, "must be a number of at least 0, not " + FloatToText(v));
}
void InRange(const std::string& field, float v, float lo, float hi) {
    // Written as "not inside" so that NaN, which fails both comparisons, is refused too.
    if (!(v >= lo && v <= hi))
        Bad(field,
            "must be between " + FloatToText(lo) + " and " + FloatToText(hi) + ", not " + FloatToText(v));
}
void Finite(const std::string& field, float v) {
    if (!std::isfinite(v)) Bad(field, "must be a finite number");
}

// Long enough for any jingle; a typo of 1000 s should not fill the memory.
constexpr float kMaxSeconds = 60;

void ValidateLayer(const LayerDef& l, const std::string& at) {
    NotNegative(at + ".freq", l.freq);
    InRange(at + ".freq", l.freq, 0, 22000);
    InRange(at + ".duty", l.duty, 0, 1);
    Finite(at + ".dutySweep", l.dutySweep);
    Finite(at + ".slide", l.slide);
    Finite(at + ".slideAccel", l.slideAccel);
    InRange(at + ".freqMin", l.freqMin, 0, 22000);
    InRange(at + ".freqMax", l.freqMax, 0, 22000);
    if (l.freqMin > l.freqMax) Bad(at + ".freqMin", "is above freqMax");
    NotNegative(at + ".vibrato.depth", l.vibrato.depth);
    NotNegative(at + ".vibrato.rate", l.vibrato.rate);
    NotNegative(at + ".vibrato.delay", l.vibrato.delay);
    Finite(at + ".arp.step", l.arp.step);
    NotNegative(at + ".arp.every", l.arp.every);
    if (l.arp.count < 0) Bad(at + ".arp.count", "must not be negative");
    const std::string env = at + ".env";
    NotNegative(env + ".attack", l.env.attack);
    NotNegative(env + ".decay", l.env.decay);
    InRange(env + ".sustain", l.env.sustain, 0, 1);
    NotNegative(env + ".hold", l.env.hold);
    NotNegative(env + ".release", l.env.release);
    // The curve is the exponent in Envelope::At. At 0 the power would stay 1, and the release
    // would hold its level to the end and then drop at once.
    InRange(env + ".curve", l.env.curve, 0.1f, 10);
    for (auto [name, f] : {std::pair{".lowpass", &l.lowpass}, std::pair{".highpass", &l.highpass}}) {
        InRange(at + name + ".cutoff", f->cutoff, 0, 22000);
        Finite(at + name + ".sweep", f->sweep);
        InRange(at + name + ".resonance", f->resonance, 0, 1);
    }
    NotNegative(at + ".repeat", l.repeat);
    NotNegative(at + ".retrigger.every", l.retrigger.every);
    if (l.retrigger.count < 1 || l.retrigger.count > 1000) Bad(at + ".retrigger.count", "must be 1 to 1000");
    InRange(at + ".retrigger.falloff", l.retrigger.falloff, 0, 2);
    NotNegative(at + ".delay", l.delay);
    InRange(at + ".gain", l.gain, 0, 16);
    InRange(at + ".drive", l.drive, 0, 50);
    InRange(at + ".transpose", l.transpose, -96, 96);
    InRange(at + ".detune", l.detune, -1200, 1200);
    InRange(at + ".breath", l.breath, 0, 1);
    // Needs the envelope, delay and retrigger checks above: a NaN in the sum would slip past this
    // comparison. Values that pass one by one can still add up to too much, such as 1000 plays
    // every 0.1 s.
    if (l.EndTime() > kMaxSeconds) Bad(at, "lasts longer than 60 s");
    if (l.wave == Wave::Voice) {
        if (l.formants.empty()) Bad(at + ".formants", "a voice needs at least one key frame");
        // Below any time that NotNegative lets through, so the first key frame passes the order
        // check. Equal times pass as well.
        float last = -1;
        for (size_t i = 0; i < l.formants.size(); ++i) {
            const auto& k = l.formants[i];
            std::string key = at + ".formants[" + std::to_string(i) + "]";
            NotNegative(key + ".at", k.at);
            if (k.at < last) Bad(key + ".at", "key frames must be in time order");
            last = k.at;
            if (k.f.empty() || k.f.size() > 5) Bad(key + ".f", "needs 1 to 5 formant frequencies");
            // The first key frame sets the number of formants, so that any two frames can be
            // blended entry by entry.
            if (k.f.size() != l.formants[0].f.size())
                Bad(key + ".f", "every key frame needs as many formants");
            for (size_t n = 0; n < k.f.size(); ++n)
                InRange(key + ".f[" + std::to_string(n) + "]", k.f[n], 50, 8000);
            InRange(key + ".amp", k.amp, 0, 4);
        }
        for (size_t n = 0; n < l.bandwidths.size(); ++n)
            InRange(at + ".bandwidths[" + std::to_string(n) + "]", l.bandwidths[n], 10, 2000);
        for (size_t n = 0; n < l.formantGains.size(); ++n)
            InRange(at + ".formantGains[" + std::to_string(n) + "]", l.formantGains[n], 0, 8);
    } else if (!l.formants.empty()) {
        Bad(at + ".formants", "only a \"voice\" layer has formants");
    }
}

}  // namespace

// Stops at the first problem found. A fixed length doesn't excuse the layers: each must still end
// within kMaxSeconds by itself.
void ValidateSound(const SoundDef& def) {
    if (def.layers.empty()) Bad("layers", "a sound needs at least one layer");
    // Every layer is synthesised for every note: real sounds use at most a handful.
    constexpr size_t kMaxLayers = 32;
    if (def.layers.size() > kMaxLayers) Bad("layers", "more than " + std::to_string(kMaxLayers) + " layers");
    InRange("gain", def.gain, 0, 16);
    InRange("length", def.length, 0, kMaxSeconds);
    InRange("peak", def.peak, 0, 1);
    for (size_t i = 0; i < def.layers.size(); ++i)
        ValidateLayer(def.layers[i], "layers[" + std::to_string(i) + "]");
}

SoundDef ParseSound(const nlohmann::json& j) {
    if (!j.is_object()) ThrowFieldError("sound", "an object with \"layers\"", j);
    SoundDef def;
    ReadContext ctx;
    FieldIO io(j, ctx);
    try {
        def.Bind(io);
    } catch (const DataError& e) {
        throw DataError(CleanFieldMessage(e.what()));
    }
    // Has to come after Bind, since a key counts as used once a Bind method has asked for it. Just
    // the first leftover is reported.
    auto unused = io.Unused();
    if (!unused.empty()) throw DataError("unknown field '" + unused.front() + "'");
    ValidateSound(def);
    return def;
}

// A message that is already clean comes back unchanged, so PrefixField can call this on any
// message.
std::string CleanFieldMessage(std::string_view message) {
    // Nested records report "layers[0].env.field 'attack': ..."; readers want "field 'layers[0].env.attack'".
    constexpr std::string_view kField = "field '";
    // A field path has no spaces, which tells it from ordinary words in front of the marker.
    auto plain = [](std::string_view s) { return !s.empty() && s.find(' ') == std::string_view::npos; };
    size_t at = message.find(kField);
    // The prefix keeps its final dot: "layers[0].env.field 'attack': why" is cut into
    // "layers[0].env." and "attack': why", then joined behind a new "field '".
    if (at != std::string_view::npos && at > 0 && plain(message.substr(0, at)))
        return "field '" + std::string(message.substr(0, at)) +
               std::string(message.substr(at + kField.size()));
    // "layers[0]: unknown field 'x'"
    size_t colon = message.find(": ");
    // Here "layers[0]: unknown field 'x'" arrives, as the text before its "field '" has spaces. It
    // becomes "field 'layers[0]': unknown field 'x'".
    if (colon != std::string_view::npos && plain(message.substr(0, colon)))
        return "field '" + std::string(message.substr(0, colon)) + "'" + std::string(message.substr(colon));
    return std::string(message);
}

std::string PrefixField(std::string_view prefix, std::string_view message) {
    std::string clean = CleanFieldMessage(message);
    constexpr std::string_view kField = "field '";
    // rfind from position 0 tests whether the message starts with the marker. If it doesn't, the
    // prefix itself becomes the field and the whole message the reason.
    if (clean.rfind(kField, 0) == 0)
        return "field '" + std::string(prefix) + "." + clean.substr(kField.size());
    return "field '" + std::string(prefix) + "': " + clean;
}

}  // namespace mc
