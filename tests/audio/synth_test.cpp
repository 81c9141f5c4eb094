/*
 * Renders sound and music definitions given as JSON text and measures the samples: length,
 * loudness, pitch, repeatability and peak. Text goes through ParseSound or ParseMusic, which throw
 * DataError naming the bad field, and the parsed definition then goes to Synth. The helpers
 * measure samples by level or by sign changes, so the checks need no stored reference audio. Music
 * tests share one small piece, kPiece, and the error cases patch copies of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/MusicDef.h"
#include "engine/audio/Synth.h"
#include "engine/data/Fields.h"

namespace {

using nlohmann::json;

// Root mean square level over [from, to). The end is cut to the sample count, so the default
// SIZE_MAX means up to the end; an empty range gives 0.
float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

// Zero crossings per second of a steady tone: twice its frequency.
float Crossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    // A sine changes sign twice per cycle, so the changes per second are halved to give Hz: 1000
    // changes in one second is 500.
    return static_cast<float>(n) / (static_cast<float>(to - from) / mc::kAudioRate) / 2;
}

mc::SoundDef Sound(const char* text) {
    return mc::ParseSound(json::parse(text));
}

TEST(Synth, EveryWaveHasTheRequestedLengthAndIsAudible) {
    struct Case {
        const char* params;
        float seconds;
    };
    // The expected time is attack + hold + release, 0.01 + 0.2 + 0.09 = 0.3 for the first case; a
    // stage left out takes its default. In the case with a delay, the late layer ends at 0.4 +
    // 0.11 = 0.51, while the third repeat of the other starts at 0.4 and lasts 0.21, so the clip
    // runs to 0.61.
    const Case cases[] = {
        {R"({"layers": [{"wave": "square", "env": {"attack": 0.01, "hold": 0.2, "release": 0.09}}]})", 0.3f},
        {R"({"layers": [{"wave": "saw", "freq": 110, "env": {"attack": 0, "hold": 0.5, "release": 0}}]})",
         0.5f},
        {R"({"layers": [{"wave": "triangle", "env": {"attack": 0.01, "hold": 0.1, "release": 0.1}}]})",
         0.21f},
        {R"({"layers": [{"wave": "sine", "freq": 1000, "slide": -12, "env": {"attack": 0.01, "hold": 0.05, "release": 0.05}}]})",
         0.11f},
        {R"({"layers": [{"wave": "noise", "freq": 0, "env": {"attack": 0.01, "hold": 0.3, "release": 0.2}}]})",
         0.51f},
        {R"({"layers": [{"wave": "voice", "freq": 140, "env": {"attack": 0.01}, "formants": [{"f": [700, 1100, 2400]}]}]})",
         0.21f},
        // Layers start late and repeat: the clip runs to the end of the last.
        {R"({"layers": [{"delay": 0.4, "env": {"attack": 0.01, "hold": 0, "release": 0.1}},
                     {"retrigger": {"every": 0.2, "count": 3}, "env": {"attack": 0.01}}]})",
         0.61f},
        // A fixed length pads or cuts.
        {R"({"length": 1.25, "layers": [{"env": {"hold": 0.1}}]})", 1.25f},
        {R"({"length": 0.05, "layers": [{"env": {"hold": 1}}]})", 0.05f},
    };
    for (const Case& c : cases) {
        auto samples = mc::Synth::Render(Sound(c.params));
        EXPECT_EQ(samples.size(), mc::Synth::FrameCount(c.seconds)) << c.params;
        EXPECT_GT(Rms(samples), 0.05f) << c.params;
        EXPECT_LT(Peak(samples), 4.0f) << c.params;
    }
}

TEST(Synth, PitchFollowsTheParameters) {
    auto tone = mc::Synth::Render(Sound(
        R"({"layers": [{"wave": "sine", "freq": 500, "env": {"attack": 0, "hold": 1, "release": 0}}]})"));
    EXPECT_NEAR(Crossings(tone, 0, tone.size()), 500, 3);
    // One octave up per second: 500 Hz at the start, about 1000 Hz after a second.
    auto slide = mc::Synth::Render(Sound(
        R"({"layers": [{"wave": "sine", "freq": 500, "slide": 12, "env": {"attack": 0, "hold": 1.1, "release": 0}}]})"));
    // The window is 2205 samples, 0.05 s, so the mean pitch is about that of its middle at 0.025
    // s: 12 semitones per second is one octave, giving 500 * 2^0.025, about 509 Hz. One sign
    // change more or less moves the result by 10 Hz, hence the wide tolerance.
    EXPECT_NEAR(Crossings(slide, 0, 2205), 500 * std::exp2(0.025f), 25);
    // The same window from 1 s on, which is why the tone is held for 1.1 s; about 1017 Hz is
    // expected.
    EXPECT_NEAR(Crossings(slide, 44100, 46305), 1000 * std::exp2(0.025f), 40);
    // A note of an instrument plays at the note's pitch unless the layer keeps its own.
    mc::SoundDef inst =
        Sound(R"({"layers": [{"wave": "sine", "freq": 500, "env": {"attack": 0, "release": 0}},
                                             {"wave": "sine", "freq": 500, "fixedPitch": true, "gain": 0, "env": {"attack": 0, "release": 0}}]})");
    // The note's 0.5 s sets the length, and the release of 0 adds nothing after it. The fixedPitch
    // layer has gain 0, so its 500 Hz cannot disturb the count for 220 Hz.
    auto note = mc::Synth::RenderNote(inst, 220, 0.5f);
    EXPECT_EQ(note.size(), mc::Synth::FrameCount(0.5));
    EXPECT_NEAR(Crossings(note, 0, note.size()), 220, 3);
}

TEST(Synth, TheSameParametersGiveTheSameSamples) {
    const char* params = R"({"layers": [
        {"wave": "noise", "freq": 0, "env": {"hold": 0.2}, "lowpass": {"cutoff": 2000, "sweep": -2, "resonance": 0.5}},
        {"wave": "square", "freq": 300, "duty": 0.3, "dutySweep": 0.5, "vibrato": {"depth": 1, "rate": 7}, "drive": 2},
        {"wave": "voice", "freq": 120, "breath": 0.3, "formants": [{"f": [500, 900]}, {"at": 0.1, "f": [300, 2200]}]}]})";
    auto a = mc::Synth::Render(Sound(params));
    auto b = mc::Synth::Render(Sound(params));
    ASSERT_EQ(a.size(), b.size());
    // Compares bits, not values: 0 and -0 would count as a difference.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));

    // Another seed gives another noise; the seed is the only thing that differs.
    auto seeded = [](uint32_t seed) {
        mc::SoundDef d = Sound(R"({"layers": [{"wave": "noise", "freq": 0}]})");
        d.layers[0].seed = seed;
        return mc::Synth::Render(d);
    };
    EXPECT_EQ(seeded(7), seeded(7));
    EXPECT_NE(seeded(7), seeded(8));
}

TEST(Synth, PeakSetsTheLoudestSample) {
    auto loud = mc::Synth::Render(Sound(R"({"peak": 0.5, "layers": [{"wave": "square", "gain": 9}]})"));
    // Peak scales the finished mix both ways, down from a gain of 9 here and up from 0.01 below.
    EXPECT_NEAR(Peak(loud), 0.5f, 1e-5f);
    auto quiet = mc::Synth::Render(Sound(R"({"peak": 0.5, "layers": [{"wave": "square", "gain": 0.01}]})"));
    EXPECT_NEAR(Peak(quiet), 0.5f, 1e-5f);
}

TEST(Synth, BadParametersNameTheField) {
    struct Case {
        const char* params;
        const char* field;
    };
    // Indices in the field path count from 0. A hold of 500 blames the layer as a whole, not the
    // field, and the formant case fails because the second entry has one frequency where the first
    // has two.
    const Case cases[] = {
        {R"({"layers": []})", "field 'layers'"},
        {R"({"layers": [{"wave": "hum"}]})", "field 'layers[0].wave'"},
        {R"({"layers": [{}, {"env": {"attack": -1}}]})", "field 'layers[1].env.attack'"},
        {R"({"layers": [{"env": {"attack": "slow"}}]})", "field 'layers[0].env.attack'"},
        {R"({"layers": [{"lowpass": {"cutoff": 30000}}]})", "field 'layers[0].lowpass.cutoff'"},
        {R"({"layers": [{"duty": 2}]})", "field 'layers[0].duty'"},
        {R"({"layers": [{"env": {"hold": 500}}]})", "field 'layers[0]'"},
        {R"({"layers": [{"wave": "voice"}]})", "field 'layers[0].formants'"},
        {R"({"layers": [{"wave": "voice", "formants": [{"f": [500, 900]}, {"f": [500]}]}]})",
         "field 'layers[0].formants[1].f'"},
        {R"({"layers": [{"colour": 3}]})", "field 'layers[0]': unknown field 'colour'"},
        {R"({"layers": [{}], "volume": 2})", "unknown field 'volume'"},
        {R"({"layers": [{}], "peak": 3})", "field 'peak'"},
        {R"([1, 2])", "field 'sound'"},
    };
    for (const Case& c : cases) {
        try {
            mc::ParseSound(json::parse(c.params));
            ADD_FAILURE() << "accepted " << c.params;
        } catch (const mc::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos)
                << e.what() << "\n  for " << c.params;
        }
    }
}

// ---- music ----

constexpr const char* kPiece = R"({
  "tempo": 120, "stepsPerBeat": 4, "loop": true,
  "instruments": {"beep": {"layers": [{"wave": "sine", "env": {"attack": 0, "release": 0.3}}]},
                  "tick": {"layers": [{"wave": "noise", "freq": 0, "fixedPitch": true, "env": {"attack": 0, "hold": 0.01, "release": 0.01}}]}},
  "channels": [{"name": "lead", "instrument": "beep"}, {"name": "drum", "instrument": "tick", "gain": 0.5}],
  "patterns": {"a": {"lead": "A4 - - . | . . . C5", "drum": "x . x . | x . x ."},
               "b": {"drum": "x x x x | x x x x"}},
  "order": ["a", {"pattern": "b", "transpose": 2}, "a"]
})";

TEST(Music, NoteNames) {
    struct Case {
        const char* name;
        int midi;
    };
    // The number is 12 * (octave + 1) + the semitone above C, so A4 is 60 + 9 = 69. Cb4 steps down
    // across the octave to 59, the same as B3. Bad names give -1: lower case, a missing octave, a
    // double sharp, an octave too high.
    const Case cases[] = {{"A4", 69},  {"C4", 60}, {"C#4", 61}, {"Db4", 61},  {"B3", 59},
                          {"Cb4", 59}, {"E0", 16}, {"G8", 115}, {"A#1", 34},  {"H4", -1},
                          {"a4", -1},  {"C9", -1}, {"C", -1},   {"C##4", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(mc::ParseNoteName(c.name), c.midi) << c.name;
}

TEST(Music, PatternsBecomeTimedNotes) {
    mc::MusicDef m = mc::ParseMusic(json::parse(kPiece));
    ASSERT_EQ(m.patterns.size(), 2u);
    // Channels in a pattern follow the order of the piece's channel list: 0 is lead, 1 is drum.
    const mc::MusicPattern& a = m.patterns[0];
    // The | marks are spacing and take no step.
    EXPECT_EQ(a.steps, 8);
    ASSERT_EQ(a.channels[0].size(), 2u);
    EXPECT_EQ(a.channels[0][0].midi, 69);
    EXPECT_EQ(a.channels[0][0].length, 3);  // A4 held by two "-"
    EXPECT_EQ(a.channels[0][1].step, 7);
    EXPECT_EQ(a.channels[1].size(), 4u);
    // An x is a hit with no pitch of its own, stored as -1.
    EXPECT_EQ(a.channels[1][0].midi, -1);
    EXPECT_TRUE(m.patterns[1].channels[0].empty());  // no lead line: silent
    EXPECT_EQ(m.order[1].transpose, 2);
    EXPECT_EQ(m.totalSteps(), 24);
    EXPECT_FLOAT_EQ(m.Duration(), 3.0f);  // 24 sixteenths at 120 bpm
}

TEST(Music, RendersToTheLengthOfItsOrder) {
    mc::MusicDef m = mc::ParseMusic(json::parse(kPiece));
    // Pointers into m, in the order of m.instruments, so m has to outlive the calls. Changing
    // m.loop later does not move them.
    std::vector<const mc::SoundDef*> inst{&m.instruments[0].sound, &m.instruments[1].sound};
    auto loop = mc::Synth::RenderMusic(m, inst);
    EXPECT_EQ(loop.size(), mc::Synth::FrameCount(3.0));
    EXPECT_GT(Rms(loop), 0.02f);
    // The last note rings past the end: a loop carries its tail over into the start, where the first
    // step otherwise has only its own notes. A piece that does not loop is longer instead.
    m.loop = false;
    auto once = mc::Synth::RenderMusic(m, inst);
    EXPECT_GT(once.size(), loop.size());
    const size_t total = loop.size();
    // C5 on the last step ends at the 3 s mark, and its 0.3 s release is what rings on past it.
    const size_t tail = once.size() - total;
    float wrapped = 0, plain = 0;
    for (size_t i = 0; i < tail; ++i) {
        // What the loop has on top of the plain render at its start should be the part that the
        // plain render has after the end.
        wrapped += std::fabs(loop[i] - once[i]);
        plain += std::fabs(once[total + i]);
    }
    // Without this, two silent tails would pass the comparison below.
    EXPECT_GT(plain, 0.0f);
    EXPECT_NEAR(wrapped, plain, plain * 1e-3f);
    EXPECT_EQ(mc::Synth::RenderMusic(m, inst), once);
}

TEST(Music, BadPiecesNameTheField) {
    struct Case {
        const char* change;  // JSON merge patch over kPiece
        const char* field;
    };
    // Steps in messages count from 1, so Q9 is step 3; a - with no note before it is refused. In
    // the last case a step lasts 60 / 20 / 1 = 3 s, so each 8-step entry of the order takes 24 s
    // and the long list runs past the limit.
    const Case cases[] = {
        {R"({"tempo": 0})", "field 'tempo'"},
        {R"({"tempo": "fast"})", "field 'tempo'"},
        {R"({"stepsPerBeat": 2.5})", "field 'stepsPerBeat'"},
        {R"({"loop": 1})", "field 'loop'"},
        {R"({"tune": 1})", "unknown field 'tune'"},
        {R"({"instruments": {"beep": 5}})", "field 'instruments.beep'"},
        {R"({"instruments": {"beep": {"layers": [{"env": {"release": -1}}]}}})",
         "field 'instruments.beep.layers[0].env.release'"},
        {R"({"channels": [{"name": "lead", "instrument": "horn"}]})", "field 'channels[0].instrument'"},
        {R"({"channels": [{"name": "lead"}]})", "field 'channels[0].instrument'"},
        {R"({"channels": [{"name": "lead", "instrument": "beep", "pan": 1}]})",
         "field 'channels[0]': unknown field 'pan'"},
        {R"({"channels": []})", "field 'channels'"},
        {R"({"patterns": {"a": {"lead": "A4 - Q9 ."}}})", "field 'patterns.a.lead': step 3: 'Q9'"},
        {R"({"patterns": {"a": {"lead": "- A4"}}})", "field 'patterns.a.lead': step 1"},
        {R"({"patterns": {"a": {"lead": "A4 .", "drum": "x . x"}}})", "field 'patterns.a.lead'"},
        {R"({"patterns": {"a": {"bass": "A4 ."}}})", "field 'patterns.a.bass': no channel"},
        {R"({"patterns": {"a": {"lead": "| |"}}})", "field 'patterns.a.lead': has no steps"},
        {R"({"order": []})", "field 'order'"},
        {R"({"order": ["a", "c"]})", "field 'order[1]': no pattern named 'c'"},
        {R"({"order": [{"pattern": "a", "transpose": 100}]})", "field 'order[0].transpose'"},
        {R"({"tempo": 20, "stepsPerBeat": 1, "order": ["a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a"]})",
         "field 'order': the piece lasts"},
    };
    for (const Case& c : cases) {
        json doc = json::parse(kPiece);
        // A merge patch replaces arrays whole but merges objects key by key: a new lead line for
        // pattern a keeps its drum line, and a new beep keeps tick.
        doc.merge_patch(json::parse(c.change));
        try {
            mc::ParseMusic(doc);
            ADD_FAILURE() << "accepted " << c.change;
        } catch (const mc::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos)
                << e.what() << "\n  for " << c.change;
        }
    }
}

}  // namespace
