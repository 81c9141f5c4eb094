#pragma once
// A music piece as read from data/music/NAME.json: a few channels of notes on a step grid.
//
//   "tempo": 120            beats per minute
//   "stepsPerBeat": 4       grid steps in one beat (4: a step is a sixteenth)
//   "loop": true            the piece loops: note tails run over into its start, seamlessly
//   "gain": 1               linear gain of the mix of channels
//   "peak": 0               > 0 scales the piece so its loudest sample is this (0..1), in place of "gain"
//   "instruments": {"NAME": SOUND | "sound name", ...}   inline sound parameters or a sound of data/sounds
//   "channels": [{"name", "instrument", "gain": 1, "transpose": 0 semitones}, ...]
//   "patterns": {"NAME": {"CHANNEL": "STEPS", ...}, ...}
//   "order": ["NAME", {"pattern": "NAME", "transpose": 2}, ...]   patterns played in turn
// STEPS: tokens separated by spaces, one per step: a note ("C4", "F#3", "Bb2"; octave 0..8), "x" a hit
// at the instrument's own pitch, "." silence, "-" holds the note before it longer; "|" is a bar line
// for the reader and takes no step. Every line of a pattern has the same number of steps; a channel
// without a line in a pattern is silent through it.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/SoundDef.h"

namespace mc {

struct MusicNote {
    int step = 0;    // from the pattern's start
    int length = 1;  // steps
    int midi = -1;   // -1: a hit at the instrument's own pitch
};

struct MusicPattern {
    std::string name;
    int steps = 0;
    std::vector<std::vector<MusicNote>> channels;  // one list per channel, in channel order
};

struct MusicChannel {
    std::string name;
    std::string instrument;
    float gain = 1;
    float transpose = 0;
};

struct MusicInstrument {
    std::string name;
    std::string soundName;  // when it names a sound of data/sounds; empty when inline
    SoundDef sound;         // inline parameters (or filled in by the caller from soundName)
};

struct MusicOrderEntry {
    int pattern = 0;
    float transpose = 0;
};

struct MusicDef {
    float tempo = 120;
    int stepsPerBeat = 4;
    bool loop = true;
    float gain = 1;
    float peak = 0;
    std::vector<MusicInstrument> instruments;
    std::vector<MusicChannel> channels;
    std::vector<int> channelInstrument;  // index into instruments, per channel
    std::vector<MusicPattern> patterns;
    std::vector<MusicOrderEntry> order;

    float stepSeconds() const { return 60.0f / (tempo * static_cast<float>(stepsPerBeat)); }
    int totalSteps() const;
    float Duration() const { return static_cast<float>(totalSteps()) * stepSeconds(); }
};

/// Reads and checks a piece; throws DataError naming the field ("patterns.intro.bass: step 3 ...").
MusicDef ParseMusic(const nlohmann::json& j);
/// MIDI note number of a note name ("A4" = 69); -1 when it is not one.
int ParseNoteName(std::string_view token);

}  // namespace mc
