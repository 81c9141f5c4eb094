/*
 * Checks the JSON of a music piece and turns it into a MusicDef in which names are replaced by
 * indices. The sections are read in order of dependence: channels look up instruments, pattern
 * lines look up channels, and the order looks up patterns. Step lines go through ParseLine, which
 * leaves note names to ParseNoteName. The first problem throws a DataError that names the field,
 * so a caller gets a complete piece or none.
 */
#include "engine/audio/MusicDef.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/data/Fields.h"

namespace mc {
namespace {

using nlohmann::json;

[[noreturn]] void Bad(const std::string& field, const std::string& why) {
    throw DataError("field '" + field + "': " + why);
}

// Pieces longer than this are a typo in the tempo or the order, not a loop anyone wants in memory.
constexpr float kMaxSeconds = 180;

// The fallback is returned without a range check, so callers must pass one that fits. The test is
// written as a negated "inside" so that NaN, which fails every comparison, is refused too.
float Number(const json& j, const char* key, float fallback, float lo, float hi) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    float v = detail::DataFloat(*it, key, "a number");
    if (!(v >= lo && v <= hi))
        Bad(key,
            "must be between " + FloatToText(lo) + " and " + FloatToText(hi) + ", not " + FloatToText(v));
    return v;
}

// `is` is one of json's own type tests, such as &json::is_array, so a single helper serves every
// required field. The result refers into `j` and must not outlive it.
const json& Member(const json& j, const char* key, bool (json::*is)() const noexcept, const char* expected) {
    auto it = j.find(key);
    if (it == j.end()) Bad(key, std::string("is missing; expected ") + expected);
    if (!((*it).*is)()) ThrowFieldError(key, expected, *it);
    return *it;
}

// Appends the notes of one line to `out` and counts its steps. Tokens are split at white space,
// and '|' takes no step. "C4 - . | x" gives 4 steps: a note of pitch 60 at step 0 with length 2,
// and a hit at step 3 with length 1.
void ParseLine(const std::string& field, const std::string& line, std::vector<MusicNote>& out, int& steps) {
    std::istringstream in(line);
    std::string token;
    steps = 0;
    // The note that '-' would lengthen. It points into `out`, so it is taken again after each
    // push_back, which may move the elements. A rest clears it, so "C4 . -" is an error.
    MusicNote* last = nullptr;
    while (in >> token) {
        if (token == "|") continue;
        const int step = steps++;
        if (token == ".") {
            last = nullptr;
        } else if (token == "-") {
            if (!last) Bad(field, "step " + std::to_string(step + 1) + ": '-' must follow a note or a hit");
            ++last->length;
        } else if (token == "x") {
            // Pitch -1 marks a hit without a note of its own; parsed note names are never
            // negative.
            out.push_back({step, 1, -1});
            last = &out.back();
        } else {
            int midi = ParseNoteName(token);
            if (midi < 0)
                Bad(field, "step " + std::to_string(step + 1) + ": '" + token +
                               "' is not a note (like C4, F#3, Bb2), 'x', '.', '-' or '|'");
            out.push_back({step, 1, midi});
            last = &out.back();
        }
    }
}

}  // namespace

// A pattern counts each time the order lists it. The indices must be valid, which ParseMusic
// ensures before it adds an entry.
int MusicDef::totalSteps() const {
    int n = 0;
    for (const auto& o : order) n += patterns[static_cast<size_t>(o.pattern)].steps;
    return n;
}

int ParseNoteName(std::string_view t) {
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (t.size() < 2 || t.size() > 3) return -1;
    char letter = t[0];
    if (letter < 'A' || letter > 'G') return -1;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (t[i] == '#') {
        ++semi;
        ++i;
    } else if (t[i] == 'b') {
        --semi;
        ++i;
    }
    // Exactly one digit must remain. The length is compared first, so for "C#" the missing third
    // character is not read.
    if (i + 1 != t.size() || t[i] < '0' || t[i] > '8') return -1;
    int octave = t[i] - '0';
    // C4 gives 12 * 5 + 0 = 60 and Bb2 gives 12 * 3 + 10 = 46. Cb4 has semitone -1 and lands on
    // 59, the B below. The lowest result is 11 for Cb0, which leaves -1 free to mean failure.
    return 12 * (octave + 1) + semi;
}

MusicDef ParseMusic(const json& j) {
    if (!j.is_object())
        ThrowFieldError("music", "an object with \"channels\", \"patterns\" and \"order\"", j);
    static const char* kKnown[] = {"tempo",       "stepsPerBeat", "loop",     "gain", "peak",
                                   "instruments", "channels",     "patterns", "order"};
    // Refusing unknown keys catches a misspelt optional field, which would otherwise silently take
    // its default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kKnown) known = known || it.key() == k;
        if (!known) throw DataError("unknown field '" + it.key() + "'");
    }
    MusicDef m;
    m.tempo = Number(j, "tempo", 120, 20, 400);
    m.stepsPerBeat = static_cast<int>(Number(j, "stepsPerBeat", 4, 1, 16));
    // The cast above cuts off fractions, so 2.5 has become 2 by now; the JSON value itself is
    // checked here. 4.0 is refused as well, since it is stored as a floating-point number.
    if (auto it = j.find("stepsPerBeat"); it != j.end() && !it->is_number_integer())
        ThrowFieldError("stepsPerBeat", "a whole number", *it);
    m.gain = Number(j, "gain", 1, 0, 16);
    m.peak = Number(j, "peak", 0, 0, 1);
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) ThrowFieldError("loop", "true or false", *it);
        m.loop = it->get<bool>();
    }

    const json& instruments = Member(j, "instruments", &json::is_object, "an object of instruments by name");
    for (auto it = instruments.begin(); it != instruments.end(); ++it) {
        MusicInstrument inst;
        inst.name = it.key();
        const std::string field = "instruments." + it.key();
        if (it->is_string()) {
            inst.soundName = it->get<std::string>();
            // An empty soundName is how RenderMusic recognises an instrument with parameters of
            // its own, so an empty reference must not get through. Whether the named sound exists
            // is found out at rendering.
            if (inst.soundName.empty()) Bad(field, "names no sound");
        } else if (it->is_object()) {
            try {
                inst.sound = ParseSound(*it);
            } catch (const DataError& e) {
                throw DataError(PrefixField(field, e.what()));
            }
        } else {
            ThrowFieldError(field, "sound parameters or the name of a sound", *it);
        }
        m.instruments.push_back(std::move(inst));
    }

    const json& channels = Member(j, "channels", &json::is_array, "a list of channels");
    if (channels.empty() || channels.size() > 16) Bad("channels", "needs 1 to 16 channels");
    for (size_t i = 0; i < channels.size(); ++i) {
        const std::string field = "channels[" + std::to_string(i) + "]";
        const json& c = channels[i];
        if (!c.is_object()) ThrowFieldError(field, "an object", c);
        MusicChannel ch;
        try {
            for (auto it = c.begin(); it != c.end(); ++it)
                if (it.key() != "name" && it.key() != "instrument" && it.key() != "gain" &&
                    it.key() != "transpose")
                    throw DataError("unknown field '" + it.key() + "'");
            ch.name = Member(c, "name", &json::is_string, "a channel name").get<std::string>();
            ch.instrument =
                Member(c, "instrument", &json::is_string, "an instrument name").get<std::string>();
            ch.gain = Number(c, "gain", 1, 0, 16);
            ch.transpose = Number(c, "transpose", 0, -48, 48);
        } catch (const DataError& e) {
            // Adds the channel's place to messages from the helpers, which know just the key. The
            // checks after this block build the full path themselves and so stay outside the try.
            throw DataError(PrefixField(field, e.what()));
        }
        int found = -1;
        for (size_t k = 0; k < m.instruments.size(); ++k)
            if (m.instruments[k].name == ch.instrument) found = static_cast<int>(k);
        if (found < 0) Bad(field + ".instrument", "no instrument named '" + ch.instrument + "'");
        for (const auto& other : m.channels)
            if (other.name == ch.name) Bad(field + ".name", "another channel is named '" + ch.name + "'");
        m.channels.push_back(ch);
        // Runs parallel to `channels`: entry i is the index into `instruments` for channel i, so
        // the two must grow together.
        m.channelInstrument.push_back(found);
    }

    const json& patterns = Member(j, "patterns", &json::is_object, "an object of patterns by name");
    for (auto it = patterns.begin(); it != patterns.end(); ++it) {
        const std::string field = "patterns." + it.key();
        if (!it->is_object()) ThrowFieldError(field, "an object of step lines by channel", *it);
        MusicPattern p;
        p.name = it.key();
        // One note list per channel, in channel order; a channel that the pattern does not mention
        // keeps an empty list.
        p.channels.resize(m.channels.size());
        std::string first;
        for (auto line = it->begin(); line != it->end(); ++line) {
            const std::string lineField = field + "." + line.key();
            // The channel count serves as "not found", being one past the last valid index.
            size_t ch = m.channels.size();
            for (size_t k = 0; k < m.channels.size(); ++k)
                if (m.channels[k].name == line.key()) ch = k;
            if (ch == m.channels.size()) Bad(lineField, "no channel named '" + line.key() + "'");
            if (!line->is_string()) ThrowFieldError(lineField, "a line of steps", *line);
            int steps = 0;
            ParseLine(lineField, line->get<std::string>(), p.channels[ch], steps);
            if (steps == 0) Bad(lineField, "has no steps");
            // The first line sets the pattern's length and the others must match it: after a line
            // of 16 steps, one of 15 is an error naming both counts. Empty lines are refused just
            // above, so a length of 0 after the loop means there were no lines.
            if (first.empty()) {
                first = line.key();
                p.steps = steps;
            } else if (steps != p.steps) {
                Bad(lineField, "has " + std::to_string(steps) + " steps but '" + first + "' has " +
                                   std::to_string(p.steps));
            }
        }
        if (p.steps == 0) Bad(field, "has no lines");
        m.patterns.push_back(std::move(p));
    }

    const json& order = Member(j, "order", &json::is_array, "a list of pattern names");
    if (order.empty()) Bad("order", "needs at least one pattern");
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string field = "order[" + std::to_string(i) + "]";
        const json& o = order[i];
        MusicOrderEntry entry;
        std::string name;
        // A plain name leaves the transposition at its default; the object form can set it for
        // this one appearance of the pattern.
        if (o.is_string()) {
            name = o.get<std::string>();
        } else if (o.is_object()) {
            try {
                for (auto it = o.begin(); it != o.end(); ++it)
                    if (it.key() != "pattern" && it.key() != "transpose")
                        throw DataError("unknown field '" + it.key() + "'");
                name = Member(o, "pattern", &json::is_string, "a pattern name").get<std::string>();
                entry.transpose = Number(o, "transpose", 0, -48, 48);
            } catch (const DataError& e) {
                throw DataError(PrefixField(field, e.what()));
            }
        } else {
            ThrowFieldError(field, "a pattern name or {\"pattern\", \"transpose\"}", o);
        }
        entry.pattern = -1;
        for (size_t k = 0; k < m.patterns.size(); ++k)
            if (m.patterns[k].name == name) entry.pattern = static_cast<int>(k);
        if (entry.pattern < 0) Bad(field, "no pattern named '" + name + "'");
        m.order.push_back(entry);
    }
    // Checked last, because the duration can be known just when the whole order has been read.
    // Rendering comes after parsing, so an overlong piece is refused before its samples are made.
    if (m.Duration() > kMaxSeconds)
        Bad("order", "the piece lasts " + FloatToText(m.Duration()) + " s, longer than " +
                         FloatToText(kMaxSeconds) + " s");
    return m;
}

}  // namespace mc
